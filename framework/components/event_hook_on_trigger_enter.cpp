/*
 * Filters entering colliders by the hook's state, their object's tag and the ignore list, and
 * fires for what is left.
 */
#include "framework/components/event_hook_on_trigger_enter.h"

#include <algorithm>

#include "framework/core/auxiliary_system.h"

namespace Vorn {

void EventHookOnTriggerEnter::OnTriggerEnter(Platform::Collider& other) {
    // OnEvent tests this as well; leaving early saves the tag and list searches.
    if (!IsActiveAndEnabled()) return;
    if (!AuxiliarySystem::CompareTags(other.GetObject().Tag(), targetTags)) return;
    const bool ignored =
        std::any_of(ignoreColliders.begin(), ignoreColliders.end(),
                    [&](const auto& h) { return h.GetLifeRecord() == other.GetLife(); });
    if (!ignored) OnEvent();
}

}  // namespace Vorn
