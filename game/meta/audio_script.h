#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

/// The player of the game's sound effects: slot 0 hit, 1 win, 2 trampoline bounce.
class AudioScript : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::AudioSource>> audioClips;
    /// The active player, set when it first runs; empty once it is destroyed.
    static inline Platform::Handle<AudioScript> instance;

    /// Plays slot `i`.
    void PlayAudio(int i);
    /// Plays slot `i` on the active player, if there is one.
    static void Play(int i);

protected:
    void Start() override;
    void OnDestroy() override;
};
