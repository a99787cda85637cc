/*
 * Reads strength from the first character of a collider's name; the two functions differ only for
 * unnumbered parts.
 */
#include "game/fight/part_strength.h"

#include <cctype>

namespace {

bool IsFighterName(std::string_view name) {
    return name == "Player" || name == "IICharacter";
}

bool StartsWithDigit(std::string_view name) {
    // The cast matters: std::isdigit is undefined for negative char values.
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
}

}  // namespace

int OwnStrength(std::string_view name) {
    if (IsFighterName(name) || !StartsWithDigit(name)) return 0;
    return name[0] - '0';
}

int StrikingStrength(std::string_view name) {
    if (IsFighterName(name)) return 0;
    return StartsWithDigit(name) ? name[0] - '0' : 1;
}
