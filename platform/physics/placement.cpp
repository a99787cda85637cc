#include "platform/physics/placement.h"

#include "platform/scene/transform.h"

namespace Platform::PhysicsDetail {

namespace {

// Applies a local placement below `acc`, as Transform::TransformPoint does.
void Descend(Placement& acc, const Transform& t) {
    acc.position = acc.position + acc.rotation * Vec3::Scale(acc.scale, t.LocalPosition());
    acc.rotation = acc.rotation * t.LocalRotation();
    acc.scale = Vec3::Scale(acc.scale, t.LocalScale());
}

// Composes from just below `stop` down to `t`; false when `stop` is not reached.
bool ComposeDown(const Transform* t, const Transform* stop, Placement& acc) {
    if (t == stop)
        return true;
    if (!t)
        return stop == nullptr;
    if (!ComposeDown(t->Parent(), stop, acc))
        return false;
    Descend(acc, *t);
    return true;
}

}  // namespace

Placement WorldPlacement(const Transform& t) {
    Placement p;
    ComposeDown(&t, nullptr, p);
    return p;
}

bool RelativePlacement(const Transform& t, const Transform& frame, Vec3 frameScale,
                       Placement& out) {
    out = Placement{};
    out.scale = frameScale;
    return ComposeDown(&t, &frame, out);
}

Vec3 LossyScale(const Transform& t) {
    Vec3 s = t.LocalScale();
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        s = Vec3::Scale(p->LocalScale(), s);
    return s;
}

btTransform ToBt(const Placement& p, Vec3 offset) {
    Vec3 origin = p.position + p.rotation * Vec3::Scale(p.scale, offset);
    return btTransform(ToBt(p.rotation).normalized(), ToBt(origin));
}

}  // namespace Platform::PhysicsDetail
