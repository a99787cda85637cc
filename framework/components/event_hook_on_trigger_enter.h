#pragma once

#include <string>
#include <vector>

#include "framework/components/event_hook_base.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Vorn {

/// Fires when a collider with one of `targetTags` enters the trigger collider on its object,
/// unless it is one of `ignoreColliders`.
class EventHookOnTriggerEnter : public EventHookBase {
public:
    /// Tags that fire; an empty list fires on nothing.
    std::vector<std::string> targetTags;
    /// Colliders that never fire, whatever their tag.
    std::vector<Platform::Handle<Platform::Collider>> ignoreColliders;

protected:
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Vorn
