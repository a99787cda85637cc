/*
 * Advances timed moves and turns of scene objects, one step per AfterUpdate call. A starting
 * method takes an entry from Make, records the present value and the goal, and hands it to Add,
 * which numbers it and returns a handle carrying that number. AfterUpdate ages the running
 * entries, turns age into an eased share and lets Apply write the object. Ending a tween only
 * marks its entry; the sweep that closes AfterUpdate takes marked entries out of the list, so a
 * callback may cancel tweens while the loop runs.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/scene/engine.h"

namespace Platform {

namespace {
// Virtual time is summed from float frame lengths: compare with the engine's slack.
constexpr double kTimeEpsilon = 1e-6;

// Returns a reference into `v`, so the same call reads an axis or assigns it.
float& AxisOf(Vec3& v, Axis axis) {
    switch (axis) {
        case Axis::X:
            return v.x;
        case Axis::Y:
            return v.y;
        case Axis::Z:
            return v.z;
    }
    return v.x;
}

}  // namespace

// The two one-axis kinds use only the x of fromV and toV, whatever the axis: a move of y from 2 to
// 5 holds 2 in fromV.x and 5 in toV.x.
struct Tweens::Tween {
    uint64_t id = 0;
    Handle<SceneObject> target;
    Kind kind = Kind::WorldAxis;
    Axis axis = Axis::X;
    Vec3 fromV, toV;
    Quat fromQ, toQ;
    double duration = 0;
    double elapsed = 0;
    int64_t madeInFrame = 0;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    TweenCallback onComplete;
    PositionSetter setter;
    bool ended = false;
};

Tweens::Tweens(Engine& engine) : engine_(engine) {
    // The sweep stops filling spare_ at kKeptTweens entries, so with this room reserved it does
    // not reallocate.
    spare_.reserve(kKeptTweens);
}
// Defaulted here because the header only declares Tween, and deleting the entries needs the
// complete type.
Tweens::~Tweens() = default;

TweenHandle Tweens::Add(std::unique_ptr<Tween> t) {
    // A reused entry gets a new id too, so a handle left from its former tween finds nothing
    // instead of steering the new one.
    t->id = nextId_++;
    t->madeInFrame = engine_.GetTime().FrameCount();
    TweenHandle h(this, t->id);
    tweens_.push_back(std::move(t));
    return h;
}

TweenHandle Tweens::MoveX(SceneObject& target, float to, float seconds, PositionSetter setter) {
    return MoveAxis(target, Axis::X, to, seconds, std::move(setter));
}

std::unique_ptr<Tweens::Tween> Tweens::Make(SceneObject& target, Kind kind, float seconds) {
    std::unique_ptr<Tween> t;
    if (spare_.empty()) {
        t = std::make_unique<Tween>();
    } else {
        // A kept entry starts as a new one would: every field set again.
        t = std::move(spare_.back());
        // The move left a null pointer at the back; it must go before the next Make looks there.
        spare_.pop_back();
        *t = Tween{};
    }
    t->target = &target;
    t->kind = kind;
    t->duration = seconds;
    return t;
}

TweenHandle Tweens::MoveAxis(SceneObject& target, Axis axis, float to, float seconds,
                             PositionSetter setter) {
    auto t = Make(target, Kind::WorldAxis, seconds);
    t->axis = axis;
    Vec3 p = target.GetTransform().Position();
    t->fromV.x = AxisOf(p, axis);
    t->toV.x = to;
    t->setter = std::move(setter);
    return Add(std::move(t));
}

TweenHandle Tweens::MoveLocal(SceneObject& target, Vec3 to, float seconds) {
    auto t = Make(target, Kind::LocalPosition, seconds);
    t->fromV = target.GetTransform().LocalPosition();
    t->toV = to;
    return Add(std::move(t));
}

TweenHandle Tweens::MoveLocalAxis(SceneObject& target, Axis axis, float to, float seconds) {
    auto t = Make(target, Kind::LocalAxis, seconds);
    t->axis = axis;
    Vec3 p = target.GetTransform().LocalPosition();
    t->fromV.x = AxisOf(p, axis);
    t->toV.x = to;
    return Add(std::move(t));
}

TweenHandle Tweens::Rotate(SceneObject& target, Quat to, float seconds) {
    auto t = Make(target, Kind::WorldRotation, seconds);
    t->fromQ = target.GetTransform().Rotation();
    t->toQ = to.Normalized();
    return Add(std::move(t));
}

TweenHandle Tweens::RotateLocal(SceneObject& target, Quat to, float seconds) {
    auto t = Make(target, Kind::LocalRotation, seconds);
    t->fromQ = target.GetTransform().LocalRotation();
    t->toQ = to.Normalized();
    return Add(std::move(t));
}

// Marks only: the objects stay where they are, and callbacks and captures are held until the next
// sweep.
void Tweens::CancelAll() {
    for (auto& t : tweens_)
        t->ended = true;
}

void Tweens::Cancel(const SceneObject& target) {
    for (auto& t : tweens_)
        if (t->target.GetEvenIfDestroyed() == &target) t->ended = true;
}

// Checks the target as well as the mark, because a tween whose object has died stays unmarked
// until AfterUpdate reaches it.
int Tweens::RunningCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->ended && t->target.IsAlive();
    }));
}

// Linear search by id. Inside a tween's own completion callback this already gives null for it,
// since the mark is set before the call.
Tweens::Tween* Tweens::FindRunning(uint64_t id) const {
    for (auto& t : tweens_)
        if (t->id == id) return t->ended || !t->target.IsAlive() ? nullptr : t.get();
    return nullptr;
}

void Tweens::Apply(const Tween& t, SceneObject& object, float share) {
    Transform& tr = object.GetTransform();
    switch (t.kind) {
        case Kind::WorldAxis: {
            Vec3 p = tr.Position();
            // Only this axis is replaced in the position read just now, so other movers keep the
            // remaining two. The share may lie outside 0 to 1 on the back curves, hence the
            // unclamped form.
            AxisOf(p, t.axis) = Mathf::LerpUnclamped(t.fromV.x, t.toV.x, share);
            if (t.setter)
                t.setter(p);
            else
                tr.SetPosition(p);
            break;
        }
        case Kind::LocalAxis: {
            Vec3 p = tr.LocalPosition();
            AxisOf(p, t.axis) = Mathf::LerpUnclamped(t.fromV.x, t.toV.x, share);
            tr.SetLocalPosition(p);
            break;
        }
        case Kind::LocalPosition:
            tr.SetLocalPosition(Vec3::Lerp(t.fromV, t.toV, share));
            break;
        case Kind::WorldRotation:
            tr.SetRotation(Quat::SlerpUnclamped(t.fromQ, t.toQ, share));
            break;
        case Kind::LocalRotation:
            tr.SetLocalRotation(Quat::SlerpUnclamped(t.fromQ, t.toQ, share));
            break;
    }
}

void Tweens::AfterUpdate(float dt) {
    const int64_t frame = engine_.GetTime().FrameCount();
    // Index loop over a growing list: completion callbacks may start or cancel tweens. Those
    // started here wait for the next frame's time, like any other.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The reference outlasts growth of tweens_ during a callback: the vector holds pointers,
        // and the entries themselves do not move.
        Tween& t = *tweens_[i];
        if (t.ended) continue;
        SceneObject* object = t.target.Get();
        if (!object) {
            t.ended = true;
            continue;
        }
        // The frame's time had passed before a tween made in it began, so counting dt would finish
        // it early.
        if (t.madeInFrame != frame) t.elapsed += dt;
        // With a duration of 0.5, a sum that stopped at 0.4999995 counts as done; without the
        // slack the tween would run one frame longer.
        const bool done = t.elapsed + kTimeEpsilon >= t.duration;
        // A tween made this frame is not applied yet, unless its length is zero or less: then it
        // is done already and goes on to its end value.
        if (!done && t.madeInFrame == frame) continue;
        // The last step lands exactly on the end value, whatever the curve.
        float share =
            done ? 1.0f
                 : EaseValue(t.ease, static_cast<float>(t.elapsed / t.duration), t.overshoot);
        Apply(t, *object, share);
        if (!done) continue;
        // Marked before the callback runs, so the handle reports the tween as over there. The
        // callback is moved to a local first, which keeps its captures alive through the call.
        t.ended = true;
        if (TweenCallback callback = std::move(t.onComplete)) callback();
    }
    // Ended entries leave in place (the running keep their order) and are kept for reuse,
    // with nothing of theirs held: a callback's captures and the target are let go now.
    size_t kept = 0;
    // Running entries slide down over the gaps: with A running, B ended and C running, C moves to
    // slot 1 and kept ends at 2. The test against i avoids moving an entry onto itself.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<Tween>& t = tweens_[i];
        if (!t->ended) {
            if (kept != i) tweens_[kept] = std::move(t);
            ++kept;
        } else if (spare_.size() < kKeptTweens) {
            t->onComplete.Reset();
            t->setter.Reset();
            t->target.Reset();
            spare_.push_back(std::move(t));
        }
    }
    // Cuts off the emptied tail, and frees ended entries there that found no room in spare_.
    tweens_.resize(kept);
}

// TweenHandle ----------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tweens::Tween* t = tweens_ ? tweens_->FindRunning(id_) : nullptr) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetOvershoot(float overshoot) {
    if (Tweens::Tween* t = tweens_ ? tweens_->FindRunning(id_) : nullptr) t->overshoot = overshoot;
    return *this;
}

// Replaces a callback set earlier. On a tween that has ended, the new one is dropped uncalled.
TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (Tweens::Tween* t = tweens_ ? tweens_->FindRunning(id_) : nullptr)
        t->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsRunning() const {
    return tweens_ && tweens_->FindRunning(id_);
}

void TweenHandle::Cancel() {
    if (Tweens::Tween* t = tweens_ ? tweens_->FindRunning(id_) : nullptr) t->ended = true;
}

}  // namespace Platform
