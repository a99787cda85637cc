#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Vorn {

/// The older pool, used by the abilities. Queues are keyed by the full object name, "(Clone)"
/// included, kept under the holder "GOParent" (a child of the manager's object), and removed
/// from the table when they run empty. The first manager created is `instance`; a later one
/// destroys its object while that one lives. The manager is not kept across scene loads.
class PoolManager : public Platform::Component {
public:
    enum class PoolManagerMode : int32_t { defaultPoolManagerMode = 0, local = 1, multiplayer = 2 };

    /// Stored; no operation reads it.
    PoolManagerMode poolManagerMode = PoolManagerMode::local;
    /// The live manager (a destroyed one's handle is no longer alive). Not cleared on destruction.
    static inline Platform::Handle<PoolManager> instance;

    PoolManager() = default;
    /// Copies the settings; the copy starts with no queues.
    PoolManager(const PoolManager& other);

    /// The oldest released object named "<template's name>(Clone)", placed and (de)activated
    /// where it is (under "GOParent"); else, in the `defaultPoolManagerMode` and `local` modes,
    /// a new copy at the scene root. `multiplayer` spawning is refused with an error: null.
    Platform::SceneObject* Instantiate(
        const Platform::SceneObject& template_, Platform::Vec3 position, Platform::Quat rotation,
        bool isActive = true, PoolManagerMode spawnMode = PoolManagerMode::defaultPoolManagerMode);
    /// Deactivates `go` and, unless told not to, moves it under "GOParent" (keeping its world
    /// placement) into the queue of its name. Releasing a queued object again logs
    /// "Error! Object already deleted" and changes nothing.
    void Destroy(Platform::SceneObject& go, bool isNeedToAddToQueue = true);
    /// Does nothing.
    void OnChangingScene();

    /// The holder of released objects.
    Platform::SceneObject* GetGOParent() const { return goParent.Get(); }
    /// Objects queued under the full name; 0 when there is no queue.
    int QueuedCount(std::string_view goName) const;

    /// Test-only: forgets the instance, as at the start of the process.
    static void ResetForTests() { instance.Reset(); }

protected:
    void Awake() override;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using GOQueue = std::deque<Platform::Handle<Platform::SceneObject>>;
    using Table = std::unordered_map<std::string, GOQueue, KeyHash, std::equal_to<>>;

    GOQueue* TryFindGOQueue(std::string_view goName);
    /// Does nothing.
    void Clean();

    Platform::Handle<Platform::SceneObject> goParent;
    Table goTable;
    std::string keyBuffer;  // reused for "<name>(Clone)" lookups
};

}  // namespace Vorn
