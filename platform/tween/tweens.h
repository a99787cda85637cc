#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/inline_function.h"
#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/engine_system.h"
#include "platform/tween/ease.h"

namespace Platform {

class Engine;
class SceneObject;
class Tweens;

/// One axis of a position.
enum class Axis { X, Y, Z };

/// Writes a tweened world position. By default a tween writes the transform; an object moved by
/// physics passes a setter that moves its rigid body instead (Rigidbody::MovePosition), so that
/// the simulation sees the move. Called only while the tween's object lives. Kept in the tween
/// itself (a handle or two of captures), so starting a tween allocates nothing.
using PositionSetter = InlineFunction<void(Vec3 world), 32>;
/// Called when a tween completes; kept in the tween as the setter is.
using TweenCallback = InlineFunction<void(), 48>;

/// Refers to one tween by id; safe to keep after the tween ended (calls then do nothing).
/// Valid as long as the engine that made it.
class TweenHandle {
public:
    TweenHandle() = default;

    /// The curve from start to end value (kDefaultEase unless set).
    TweenHandle& SetEase(Ease ease);
    /// Overshoot of the back curves (kDefaultOvershoot unless set).
    TweenHandle& SetOvershoot(float overshoot);
    /// Called once when the tween reaches its end value; not when it is cancelled or its object
    /// is destroyed.
    TweenHandle& OnComplete(TweenCallback callback);
    /// Still running: neither completed, cancelled nor ended by its object's destruction.
    bool IsRunning() const;
    /// Ends it where it stands, without completion.
    void Cancel();

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}
    Tweens* tweens_ = nullptr;
    uint64_t id_ = 0;
};

/// Moves and turns objects over time. Obtained with `engine.System<Tweens>()`.
///
/// Every tween takes its start value when it is made and advances with the scaled frame time
/// after the frame's routines and scheduled calls, starting with the frame after the one it was
/// made in: a tween of d seconds made at scaled time t completes in the first frame whose time is
/// at least t + d, the same frame a routine waiting d seconds from t resumes in. A tween of zero
/// (or negative) length completes at the next tween pass, the same frame's when made before it
/// (or by a completion callback). A tween whose object is destroyed ends silently; an inactive
/// object goes on being moved. Ended tweens' entries are kept for the next ones (up to
/// kKeptTweens), so a tween started in every flight reaches the heap only while they warm up.
class Tweens : public EngineSystem {
public:
    /// Entries of ended tweens kept for reuse.
    static constexpr size_t kKeptTweens = 32;

    explicit Tweens(Engine& engine);
    ~Tweens() override;

    /// The object's world x to `to` over `seconds`; y and z follow whatever else moves them.
    TweenHandle MoveX(SceneObject& target, float to, float seconds, PositionSetter setter = {});
    /// One world axis of the object's position.
    TweenHandle MoveAxis(SceneObject& target, Axis axis, float to, float seconds,
                         PositionSetter setter = {});
    /// The object's local position.
    TweenHandle MoveLocal(SceneObject& target, Vec3 to, float seconds);
    /// One axis of the object's local position.
    TweenHandle MoveLocalAxis(SceneObject& target, Axis axis, float to, float seconds);
    /// The object's world rotation, along the shortest arc.
    TweenHandle Rotate(SceneObject& target, Quat to, float seconds);
    /// The object's local rotation, along the shortest arc.
    TweenHandle RotateLocal(SceneObject& target, Quat to, float seconds);

    /// Stops every running tween, of every object, without completing any.
    void CancelAll();
    /// Stops the running tweens of one object without completing them.
    void Cancel(const SceneObject& target);
    /// Tweens that have not ended.
    int RunningCount() const;

    void AfterUpdate(float dt) override;

private:
    friend class TweenHandle;
    enum class Kind { WorldAxis, LocalAxis, LocalPosition, WorldRotation, LocalRotation };
    struct Tween;

    /// A tween of `target` of the given kind and length, in a kept entry when there is one;
    /// the caller sets its end points.
    std::unique_ptr<Tween> Make(SceneObject& target, Kind kind, float seconds);
    TweenHandle Add(std::unique_ptr<Tween> tween);
    Tween* FindRunning(uint64_t id) const;
    static void Apply(const Tween& t, SceneObject& object, float share);

    Engine& engine_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> spare_;
    uint64_t nextId_ = 1;
};

}  // namespace Platform
