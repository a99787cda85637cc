#pragma once

#include <string_view>

#include "framework/pool/i_pool.h"
#include "framework/singletons/singletone_base.h"
#include "platform/core/object.h"

/// The pool facade: static calls that reach the IPool on the object of the one PC. Put PC and
/// the pool on one object; it survives scene loads with every queued object under it. Before
/// a PC exists each call logs the singleton error and does nothing (a spawn returns null).
class PC : public Vorn::SingletoneBase<PC> {
public:
    /// Spawns with spawn type `local`: the oldest queued object of the template's key, or a
    /// new copy.
    static Platform::SceneObject* Spawn(const Platform::SceneObject& template_,
                                        Platform::Vec3 position = {},
                                        Platform::Quat rotation = Platform::Quat{0, 0, 0, 0},
                                        bool isActive = true,
                                        Platform::SceneObject* parent = nullptr);
    static Platform::SceneObject* Spawn(const Platform::SceneObject& template_, SpawnType spawnType,
                                        Platform::Vec3 position = {},
                                        Platform::Quat rotation = Platform::Quat{0, 0, 0, 0},
                                        bool isActive = true,
                                        Platform::SceneObject* parent = nullptr);
    static void Despawn(Platform::SceneObject& go, float time = 0,
                        SpawnType spawnType = SpawnType::local,
                        DespawnType despawnType = DespawnType::pool);
    /// Destroys what is queued under the key; an unknown key is fine.
    static void CleanQueue(std::string_view poolQueueName);
    /// Pre-spawns one copy every `delayedUnscaledSpawnInterval` real seconds (0: all at once).
    static void RequestPreSpawn(const Platform::SceneObject& template_, int count,
                                SpawnType spawnType = SpawnType::local,
                                PreSpawnAmountMode amountMode = PreSpawnAmountMode::totalAmount,
                                float delayedUnscaledSpawnInterval = 0.05f);
    static int GetQueueFullness(std::string_view poolQueueName);
    /// Trims the key's queue to `maxCount`, oldest first; an unknown key is fine.
    static void ClampQueueSize(std::string_view poolQueueName, int maxCount);
    static void CleanPool();

protected:
    /// Finds the IPool on its own object.
    void AwakeInitialization() override;

private:
    Vorn::IPool* GetPool() const;
    /// The pool of the instance, or null (with an error when the instance has none).
    static Vorn::IPool* InstancePool();

    Platform::Handle<Platform::Component> pool;
};
