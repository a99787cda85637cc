#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Platform::PhysicsDetail {

/// A trigger and a collider overlapping it, the lower collider id first.
struct TriggerPair {
    uint64_t idA = 0, idB = 0;
    Handle<Collider> a, b;
    auto operator<=>(const TriggerPair& o) const {
        if (auto c = idA <=> o.idA; c != 0) return c;
        return idB <=> o.idB;
    }
    bool operator==(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

/// Remembers which pairs are inside each other and turns each step's overlaps into enters and
/// leaves.
class TriggerTracker {
public:
    /// `now` holds this step's overlapping pairs (any order, duplicates allowed).
    void Update(std::vector<TriggerPair>& now, std::vector<TriggerPair>& entered,
                std::vector<TriggerPair>& left);
    /// The collider with this id left the simulation: its pairs end now.
    void Forget(uint64_t colliderId, std::vector<TriggerPair>& left);
    bool Empty() const { return inside_.empty(); }

private:
    std::vector<TriggerPair> inside_;  // sorted
};

}  // namespace Platform::PhysicsDetail
