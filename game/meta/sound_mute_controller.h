#pragma once

#include <vector>

#include "framework/singletons/singletone_base.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

/// Mutes or unmutes its sources on "SOUND_OFF_REQUEST" / "SOUND_ON_REQUEST" and keeps the
/// choice in "Mute" (1 muted, 0 on), flushed at every change.
class SoundMuteController : public Vorn::SingletoneBase<SoundMuteController> {
public:
    std::vector<Platform::Handle<Platform::AudioSource>> _sources;

    /// Applies the stored state; a first launch stores "Mute" = 0.
    void CheckMuteState();
    void MuteSound();
    void UnMuteSound();

protected:
    void AwakeInitialization() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMute(bool muted);
};
