#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// A sound toggle that only flips the stored flag "Sound" and its own icon; it mutes nothing.
class Audio : public Platform::Component {
public:
    bool audioIsActive = true;
    /// Sprites shown while the flag is on / off.
    std::string soundOn;
    std::string soundOff;
    /// State: the object whose image shows the sprite (its own, from the first run).
    Platform::Handle<Platform::SceneObject> button;

    /// The click: inverts the flag and stores it (not flushed).
    void SetAudio();
    bool GetAudio() const { return audioIsActive; }

protected:
    void Start() override;

private:
    void ShowSprite();
};
