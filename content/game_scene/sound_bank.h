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

/// Over the hit, by the blow's strength: a slap, a thud, a heavy crunch; and the knock-out's
/// boom with a falling whistle.
Platform::Synth::SoundDefinition BlowLight();
Platform::Synth::SoundDefinition BlowMedium();
Platform::Synth::SoundDefinition BlowHeavy();
Platform::Synth::SoundDefinition KnockOut();

/// The interface: a button's click, a pose taken, a purchase's chime, a refused purchase's
/// low buzz, one coin counted, a star lit, a reveal's sparkle, the lose sting, an ad opening
/// (a rising whoosh) and closing (a falling one).
Platform::Synth::SoundDefinition Click();
Platform::Synth::SoundDefinition PoseChange();
Platform::Synth::SoundDefinition Purchase();
Platform::Synth::SoundDefinition Refused();
Platform::Synth::SoundDefinition Coin();
Platform::Synth::SoundDefinition Star();
Platform::Synth::SoundDefinition Reveal();
Platform::Synth::SoundDefinition Lose();
Platform::Synth::SoundDefinition AdOpen();
Platform::Synth::SoundDefinition AdClose();

/// The music, each a seamless loop: a bright one for the menu and the shop, a driving one for
/// the fight.
Platform::Synth::SoundDefinition MenuMusic();
Platform::Synth::SoundDefinition FightMusic();

/// Every sound of the game.
std::vector<Platform::Synth::SoundDefinition> All();

}  // namespace SoundBank
