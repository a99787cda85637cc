#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"

/// A click on every button of the scene, shown or not, when it first runs: the pose buttons
/// take the pose's sound instead, and the buttons that say their own result (the shop's buy
/// buttons) none.
class UiSounds : public Platform::Component {
public:
    Platform::Handle<Platform::AudioSource> click;
    Platform::Handle<Platform::AudioSource> pose;
    std::vector<Platform::Handle<Platform::Button>> poseButtons;
    std::vector<Platform::Handle<Platform::Button>> silent;

protected:
    void Start() override;
};
