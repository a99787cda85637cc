#pragma once

#include <vector>

#include "platform/audio/synth.h"

/// The game's sounds, described for the platform's synthesiser.
namespace SoundBank {

/// Sound slot 0: a short punch, a noise crack over a falling thump.
Platform::Synth::SoundDefinition Hit();
/// Sound slot 1: a rising major arpeggio.
Platform::Synth::SoundDefinition Win();
/// Sound slot 2: the trampoline's springy upward glide.
Platform::Synth::SoundDefinition Bounce();

/// Every sound of the game, in slot order.
std::vector<Platform::Synth::SoundDefinition> All();

}  // namespace SoundBank
