#include "platform/physics/placement.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace Platform::PhysicsDetail {

namespace {

// The quaternion products of Quat, here where the compiler can inline them: they run for every
// collider every step.
inline Quat Multiply(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vec3 Rotate(const Quat& q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(u, t);
}

// Applies a local placement below `acc`, as Transform::TransformPoint does.
inline void Descend(Placement& acc, const Transform& t) {
    // Position comes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite. Under an unrotated parent of scale 2, a local position of (1, 0, 0) adds
    // (2, 0, 0).
    acc.position = acc.position + Rotate(acc.rotation, Vec3::Scale(acc.scale, t.LocalPosition()));
    acc.rotation = Multiply(acc.rotation, t.LocalRotation());
    acc.scale = Vec3::Scale(acc.scale, t.LocalScale());
}

}  // namespace

Placement WorldPlacement(const Transform& t) {
    // From the root down, in a loop; chains deeper than the buffer (none real) use the heap.
    constexpr size_t kInline = 32;
    const Transform* inlineChain[kInline];
    std::vector<const Transform*> deepChain;
    size_t n = 0;
    for (const Transform* p = &t; p; p = p->Parent()) {
        if (n < kInline) {
            inlineChain[n] = p;
        } else {
            // Runs once, at the 33rd transform: the first 32 are copied over so that deepChain
            // holds the whole chain in order.
            if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + kInline);
            deepChain.push_back(p);
        }
        ++n;
    }
    const Transform* const* chain = n <= kInline ? inlineChain : deepChain.data();
    Placement acc;
    while (n > 0)
        Descend(acc, *chain[--n]);
    return acc;
}

Vec3 LossyScale(const Transform& t) {
    Vec3 s = t.LocalScale();
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        s = Vec3::Scale(p->LocalScale(), s);
    return s;
}

void PlacementCache::Reset(const Transform& frame, Vec3 frameScale) {
    known_.clear();
    Placement origin;
    // Only the frame's scale is kept, so results are relative to the frame but already have its
    // scale in their distances.
    origin.scale = frameScale;
    known_.emplace_back(&frame, origin);
}

bool PlacementCache::Get(const Transform& t, Placement& out) {
    chain_.clear();
    for (const Transform* p = &t; p; p = p->Parent()) {
        // Latest first: siblings and parents were usually just placed.
        for (auto it = known_.rbegin(); it != known_.rend(); ++it) {
            if (it->first != p) continue;
            // A copy, because the emplace_back below may reallocate known_ and invalidate `it`.
            Placement acc = it->second;
            for (auto c = chain_.rbegin(); c != chain_.rend(); ++c) {
                Descend(acc, **c);
                // Ancestors on the way down are stored too, so a sibling asked for later stops at
                // the shared parent.
                known_.emplace_back(*c, acc);
            }
            out = acc;
            return true;
        }
        chain_.push_back(p);
    }
    return false;
}

btTransform ToBt(const Placement& p, Vec3 offset) {
    // The scale acts on the offset alone and is not passed on to Bullet: scale 2 and offset (0, 1,
    // 0) move the origin by 2 along the rotated y axis.
    Vec3 origin = p.position + Rotate(p.rotation, Vec3::Scale(p.scale, offset));
    return btTransform(ToBt(p.rotation).normalized(), ToBt(origin));
}

}  // namespace Platform::PhysicsDetail
