#pragma once

#include <cstdint>
#include <vector>

#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// The enter or exit listeners of one zone, combined like a multicast delegate: one added
/// twice runs twice, a removal takes its latest registration away. Run-time state: a copy
/// starts empty. A member listener whose owner was destroyed is dropped, not called.
class ZoneListeners {
public:
    ZoneListeners() = default;
    ZoneListeners(const ZoneListeners&) {}
    ZoneListeners& operator=(const ZoneListeners&) { return *this; }

    void Add(IZoneObserver::Action action);
    /// Removes the latest registration equal to `action`; none is fine.
    void Remove(IZoneObserver::Action action);
    int Count() const { return static_cast<int>(entries_.size()); }

    /// Calls every listener in order over a snapshot: changes made by a listener apply to the
    /// next call.
    void Invoke(Platform::SceneObject& object);

private:
    struct Entry {
        IZoneObserver::Action action;
        /// Set for member listeners of platform objects, which may die while registered.
        Platform::Handle<Platform::Object> owner;
    };
    void DropDeadOwners();

    std::vector<Entry> entries_;
};

/// The list a zone keeps of the objects inside it.
using ZoneObjects = std::vector<Platform::Handle<Platform::SceneObject>>;

/// Whether the bit of `layer` (modulo 32) is set in `mask`.
bool IsLayerInMask(int layer, int32_t mask);

/// Removes every entry whose object was destroyed or has its own active flag off.
void RemoveGoneObjects(ZoneObjects& objects);

/// Removes the first entry for `object`; whether there was one.
bool RemoveFirstEntry(ZoneObjects& objects, const Platform::SceneObject& object);

}  // namespace Vorn
