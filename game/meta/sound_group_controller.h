#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// The pair of mute / unmute buttons: shows the right one at start and sends the requests.
class SoundGroupController : public Platform::Component {
public:
    /// Shown while sound is on; pressing it turns sound off.
    Platform::Handle<Platform::SceneObject> soundOffOnClickButton;
    /// Shown while sound is off; pressing it turns sound on.
    Platform::Handle<Platform::SceneObject> soundOnClickButton;

    void SendSoundOnRequest();
    void SendSoundOffRequest();

protected:
    void Start() override;
};
