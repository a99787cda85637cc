#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace Platform {

/// Plays one clip at a time on its object. A muted source goes on playing, silently: unmuting
/// it mid-clip makes the rest heard. Volume and mute take effect from the frame's mix on.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    /// In [0, 1].
    float volume = 1;
    bool mute = false;
    bool loop = false;
    /// Plays each time the component becomes active.
    bool playOnAwake = false;

    /// Starts `clip` from its beginning, cutting off what played. Warns and plays nothing
    /// without a clip or while not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
