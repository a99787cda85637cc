#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

/// An animated level reset: the trampolines slide away along z and back, and after 2 s the
/// opponent stands again at its start point and the player is put back at its own.
class NewLevel : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> iiCharacter;
    Platform::Handle<Platform::SceneObject> iiRagdoll;
    /// Start points of the opponent and of the player.
    Platform::Handle<Platform::SceneObject> iiPos;
    Platform::Handle<Platform::SceneObject> playerPos;

    void StartNewLevel(const std::vector<Platform::Handle<Platform::SceneObject>>& tramps,
                       Platform::SceneObject& player);

private:
    Platform::Routine TramplineDown(Platform::Handle<Platform::SceneObject> tramp);
    Platform::Routine BackToStartPosition(Platform::Handle<Platform::SceneObject> IICharacter,
                                          Platform::Handle<Platform::SceneObject> ragDoll,
                                          Platform::Handle<Platform::SceneObject> iiPos,
                                          Platform::Handle<Platform::SceneObject> player,
                                          Platform::Handle<Platform::SceneObject> playerPos);
};
