/*
 * Spawns a copy at Start and another a random time after a zone entry. Awake subscribes to the
 * observer, an entry raises isWaitForRespawn and schedules Instantiate by name, and Instantiate
 * lowers the flag so that the next entry can schedule again.
 */
#include "framework/pool/instantiator_respawn.h"

#include "framework/pool/pc.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

InstantiatorRespawn::InstantiatorRespawn() {
    // The name must match the string that OnTargetInZone passes to Invoke.
    BindOperation("Instantiate", &InstantiatorRespawn::Instantiate);
}

// The copy finds its own observer when it is created; a pending respawn is not copied.
InstantiatorRespawn::InstantiatorRespawn(const InstantiatorRespawn& other)
    : Component(other),
      template_(other.template_),
      minRespawnTime(other.minRespawnTime),
      maxRespawnTime(other.maxRespawnTime),
      onTargetInZone(other.onTargetInZone),
      onStartWaitToSpawn(other.onStartWaitToSpawn),
      onInstantiate(other.onInstantiate) {}

void InstantiatorRespawn::Awake() {
    auto* observer = GetComponent<IZoneObserver>();
    if (!observer) {
        Platform::Log::Error("InstantiatorRespawn on '" + Name() +
                             "' needs an IZoneObserver on its object");
        return;
    }
    // IZoneObserver is only an interface, so it is cross-cast to Component to fit the handle;
    // OnDestroy casts it back.
    zoneObserver = Platform::Handle<Platform::Component>(dynamic_cast<Component*>(observer));
    observer->AddListenerOnTriggerEnter(EnterListener());
}

void InstantiatorRespawn::Start() {
    Instantiate();
}

// The observer holds a plain reference to this component: take it back before it dangles.
void InstantiatorRespawn::OnDestroy() {
    if (auto* observer = dynamic_cast<IZoneObserver*>(zoneObserver.Get()))
        observer->RemoveListenerOnTriggerEnter(EnterListener());
}

void InstantiatorRespawn::Instantiate() {
    // Lowered before the template check, so a missing template does not block later entries.
    isWaitForRespawn = false;
    const Platform::SceneObject* original = template_.Get();
    if (!original) {
        Platform::Log::Error("InstantiatorRespawn on '" + Name() + "' has no template");
        return;
    }
    const Platform::Transform& here = GetTransform();
    if (Platform::SceneObject* copy = PC::Spawn(*original, here.Position(), here.Rotation()))
        copy->GetTransform().SetParent(&GetTransform(), true);
    onInstantiate.Invoke();
}

void InstantiatorRespawn::OnTargetInZone(Platform::SceneObject&) {
    onTargetInZone.Invoke();
    if (isWaitForRespawn) return;
    isWaitForRespawn = true;
    onStartWaitToSpawn.Invoke();
    // With the default bounds, an entry at second 100 brings the copy between seconds 120 and 130;
    // another entry at 110 finds the flag raised and schedules nothing.
    Invoke("Instantiate", GetEngine().GetRandom().Range(minRespawnTime, maxRespawnTime));
}

}  // namespace Vorn
