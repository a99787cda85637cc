#pragma once

#include <vector>

#include "framework/messenger/listener.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// Watches which objects are inside a trigger zone and tells listeners who enters and leaves.
/// Listeners combine like a multicast delegate: one added twice runs twice, a removal takes
/// one registration away. They are run-time state: a copy of an observer starts with none.
class IZoneObserver {
public:
    /// Called with the object that entered or left.
    using Action = Listener<void(Platform::SceneObject&)>;

    virtual ~IZoneObserver() = default;

    virtual void AddListenerOnTriggerEnter(Action action) = 0;
    virtual void RemoveListenerOnTriggerEnter(Action action) = 0;
    virtual void AddListenerOnTriggerExit(Action action) = 0;
    virtual void RemoveListenerOnTriggerExit(Action action) = 0;
    /// The observer's own list of the objects inside (not a copy), purged of destroyed and
    /// inactive objects on every call.
    virtual std::vector<Platform::Handle<Platform::SceneObject>>& GetObjectsInZone() = 0;
};

}  // namespace Vorn
