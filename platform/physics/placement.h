#pragma once

#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace Platform {
class Transform;
}

namespace Platform::PhysicsDetail {

/// A position, rotation and (lossy) scale, composed the way Transform composes them.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    bool operator==(const Placement&) const = default;
};

/// World placement of `t`, in one walk up its parents.
Placement WorldPlacement(const Transform& t);
/// World scale of `t` (the product of the local scales up to the root).
Vec3 LossyScale(const Transform& t);

/// Placements of transforms below one frame (a body's object), each ancestor composed once
/// however many colliders hang below it. Valid until the hierarchy changes: reset per step.
/// Kept between uses, so its lists keep their room.
class PlacementCache {
public:
    /// Starts over below `frame`, whose world scale is `frameScale`.
    void Reset(const Transform& frame, Vec3 frameScale);
    /// Placement of `t` in the frame's unscaled space; false when the frame is not above `t`.
    bool Get(const Transform& t, Placement& out);

private:
    std::vector<std::pair<const Transform*, Placement>> known_;
    std::vector<const Transform*> chain_;
};

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
/// The rigid placement of the point `offset` (in `p`'s scaled space), rotated as `p`.
btTransform ToBt(const Placement& p, Vec3 offset);

}  // namespace Platform::PhysicsDetail
