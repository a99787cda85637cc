/*
 * Finds which overlaps began and ended by comparing this step's sorted pairs with those kept from
 * the step before.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>
#include <utility>

namespace Platform::PhysicsDetail {

void TriggerTracker::Update(std::vector<TriggerPair>& now, std::vector<TriggerPair>& entered,
                            std::vector<TriggerPair>& left) {
    // set_difference needs both ranges sorted; inside_ already is.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::set_difference(inside_.begin(), inside_.end(), now.begin(), now.end(),
                        std::back_inserter(left));
    std::set_difference(now.begin(), now.end(), inside_.begin(), inside_.end(),
                        std::back_inserter(entered));
    // Swapping hands the old buffer back to the caller, so its capacity is reused.
    std::swap(inside_, now);
    now.clear();
}

void TriggerTracker::Forget(uint64_t colliderId, std::vector<TriggerPair>& left) {
    auto gone = [&](const TriggerPair& p) { return p.idA == colliderId || p.idB == colliderId; };
    for (const TriggerPair& p : inside_)
        if (gone(p)) left.push_back(p);
    // Erasing keeps the remaining order, so inside_ stays sorted.
    std::erase_if(inside_, gone);
}

}  // namespace Platform::PhysicsDetail
