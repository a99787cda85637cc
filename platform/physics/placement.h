#pragma once

#include <btBulletDynamicsCommon.h>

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
/// Placement of `t` in the unscaled frame of its ancestor `frame`, whose world scale is
/// `frameScale`. False when `frame` is not above `t` (or is `t` itself: then the identity with
/// `frameScale` is returned and the result is true).
bool RelativePlacement(const Transform& t, const Transform& frame, Vec3 frameScale, Placement& out);
/// World scale of `t` (the product of the local scales up to the root).
Vec3 LossyScale(const Transform& t);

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
/// The rigid placement of a point `offset` (scaled by the placement) away from `p`'s origin.
btTransform ToBt(const Placement& p, Vec3 offset);

}  // namespace Platform::PhysicsDetail
