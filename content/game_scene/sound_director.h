#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// The music of the screen shown: the menu's loop while the menu or the shop is up, the
/// fight's while the fight's panel is, none over the end screens (their own jingles play) or
/// a full-screen ad; and the ad's whoosh as it opens and closes. It only listens to what is
/// shown.
class SoundDirector : public Platform::Component {
public:
    Platform::Handle<Platform::AudioSource> menuMusic, fightMusic;
    Platform::Handle<Platform::AudioSource> adOpen, adClose;
    std::vector<Platform::Handle<Platform::SceneObject>> menuScreens;
    Platform::Handle<Platform::SceneObject> fightScreen;
    /// Screens over which no music plays.
    std::vector<Platform::Handle<Platform::SceneObject>> quietScreens;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Platform::AudioSource* playing_ = nullptr;
    bool adShown_ = false;
};
