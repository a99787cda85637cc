#include "content/game_scene/sound_bank.h"

using namespace Platform::Synth;

namespace SoundBank {

SoundDefinition Hit() {
    return {"hit",
            {{.wave = Wave::Sine,
              .fromHz = 140,
              .toHz = 50,
              .seconds = 0.18f,
              .attack = 0.003f,
              .decay = 0.16f,
              .gain = 0.8f},
             {.wave = Wave::Noise,
              .seconds = 0.12f,
              .attack = 0.002f,
              .decay = 0.08f,
              .gain = 0.6f,
              .seed = 7}},
            0.9f};
}

SoundDefinition Win() {
    // C5, E5, G5, then a held C6, a note every 2425 samples.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    const float at[] = {0, 0.11f, 0.219977f, 0.329955f};
    SoundDefinition s{"win", {}, 0.8f};
    for (int i = 0; i < 4; ++i) {
        const float seconds = i < 3 ? 0.12f : 0.45f;
        s.layers.push_back({.wave = Wave::Triangle,
                            .fromHz = notes[i],
                            .toHz = notes[i],
                            .seconds = seconds,
                            .attack = 0.005f,
                            .decay = seconds,
                            .gain = 0.7f,
                            .at = at[i]});
    }
    return s;
}

SoundDefinition Bounce() {
    return {"bounce",
            {{.wave = Wave::Sine,
              .fromHz = 160,
              .toHz = 520,
              .seconds = 0.22f,
              .attack = 0.004f,
              .decay = 0.2f}},
            0.8f};
}

std::vector<SoundDefinition> All() {
    return {Hit(), Win(), Bounce()};
}

}  // namespace SoundBank
