#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

/// Plays a sound each time its object is shown (the lose panel's sting).
class PlayOnShow : public Platform::Component {
public:
    Platform::Handle<Platform::AudioSource> sound;

protected:
    void OnEnable() override {
        if (Platform::AudioSource* s = sound.Get()) s->Play();
    }
};
