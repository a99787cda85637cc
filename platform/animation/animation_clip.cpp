/*
 * Evaluates a clip's position, angle and scale curves at one time and writes the results to a
 * transform. Each vector is read from the transform first, so a component without a curve goes
 * back with the value just read. A vector with no curves at all is not written.
 */
#include "platform/animation/animation_clip.h"

#include "platform/scene/transform.h"

namespace Platform {

namespace {
// Writes the components of `v` that `curve` animates; whether any was.
bool SampleInto(const Vec3Curve& curve, float time, Vec3& v) {
    // True only when all three curves are empty; a clip that moves just y passes on to the checks
    // below.
    if (curve.Empty()) return false;
    if (!curve.x.Empty()) v.x = curve.x.Evaluate(time);
    if (!curve.y.Empty()) v.y = curve.y.Evaluate(time);
    if (!curve.z.Empty()) v.z = curve.z.Evaluate(time);
    return true;
}
}  // namespace

Vec3Curve Vec3Curve::Linear(float t0, Vec3 from, float t1, Vec3 to) {
    return {AnimationCurve::Linear(t0, from.x, t1, to.x),
            AnimationCurve::Linear(t0, from.y, t1, to.y),
            AnimationCurve::Linear(t0, from.z, t1, to.z)};
}

void AnimationClip::Sample(Transform& target, float time) const {
    Vec3 p = target.LocalPosition();
    if (SampleInto(localPosition, time, p)) target.SetLocalPosition(p);
    Vec3 e = target.LocalEulerAngles();
    if (SampleInto(localEulerAngles, time, e)) target.SetLocalEulerAngles(e);
    Vec3 s = target.LocalScale();
    if (SampleInto(localScale, time, s)) target.SetLocalScale(s);
}

}  // namespace Platform
