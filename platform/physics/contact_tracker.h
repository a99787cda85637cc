#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/physics/physics_records.h"

namespace Platform::PhysicsDetail {

/// One touching collider pair, the lower body id first.
struct ContactKey {
    uint64_t bodyA = 0, bodyB = 0, colliderA = 0, colliderB = 0;
    auto operator<=>(const ContactKey&) const = default;
};

/// One touching point of a pair that began, seen from body A.
struct Touch {
    ContactKey key;
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
    ColliderRecord* colliderA = nullptr;
    ColliderRecord* colliderB = nullptr;
    Vec3 pointOnA, pointOnB;
    /// From B towards A.
    Vec3 normal;
    float separation = 0;
};

/// Finds the collider pairs that began to touch. One manifold exists per compound child pair,
/// so a pair is its two bodies and the two children its points name; only points within a
/// millimetre count as touching.
class ContactTracker {
public:
    ContactTracker() {
        // Room for a busy step from the first: the lists are kept between steps.
        seen_.reserve(256);
        previous_.reserve(128);
        current_.reserve(128);
    }

    /// Reads the manifolds of the step just taken; `begun` receives every touching point of the
    /// pairs that were not touching after the previous step, grouped by body pair.
    void Gather(btDispatcher& dispatcher, std::vector<Touch>& begun);

private:
    struct Seen {
        ContactKey key;
        int manifold;
        bool operator<(const Seen& o) const {
            return key < o.key || (key == o.key && manifold < o.manifold);
        }
    };
    std::vector<Seen> seen_;
    std::vector<ContactKey> previous_, current_;
};

}  // namespace Platform::PhysicsDetail
