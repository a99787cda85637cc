#pragma once

#include <string_view>

/// A body part's strength is the leading digit of its collider's name ("3LDA" is 3). These are
/// the rules the hit resolution weighs a contact by; whoever needs a part's strength asks here.

/// Strength of a fighter's own touched part: its digit; 0 for an unnumbered part and for the
/// fighter's root ("Player", "IICharacter").
int OwnStrength(std::string_view colliderName);
/// Strength of the part that strikes the other fighter: its digit; 1 for an unnumbered part, 0
/// for the fighter's root.
int StrikingStrength(std::string_view colliderName);
