#pragma once

#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/callback_list.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Keeps one object at its spot: spawns a copy of `template_` as its child when it first runs,
/// and again a random time after a target entered the zone of the IZoneObserver on its own
/// object. Entries while a respawn is pending only invoke onTargetInZone. The old copy is left
/// to whoever took it.
class InstantiatorRespawn : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> template_;
    /// Bounds of the respawn delay, scaled seconds.
    float minRespawnTime = 20;
    float maxRespawnTime = 30;
    /// On every entry into the zone.
    Platform::CallbackList onTargetInZone;
    /// When an entry starts the wait for a respawn.
    Platform::CallbackList onStartWaitToSpawn;
    /// After each spawn.
    Platform::CallbackList onInstantiate;

    InstantiatorRespawn();
    InstantiatorRespawn(const InstantiatorRespawn& other);

    /// A respawn is scheduled and has not happened yet.
    bool IsWaitingForRespawn() const { return isWaitForRespawn; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Scheduled by name ("Instantiate").
    void Instantiate();
    void OnTargetInZone(Platform::SceneObject& target);
    IZoneObserver::Action EnterListener() { return {this, &InstantiatorRespawn::OnTargetInZone}; }

    Platform::Handle<Platform::Component> zoneObserver;
    bool isWaitForRespawn = false;
};

}  // namespace Vorn
