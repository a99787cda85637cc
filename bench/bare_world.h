#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

/// The worlds a run of the game steps, kept to be stepped again in bare Bullet: the fair floor
/// under what our platform and the game add. Before every step of the run it is shown the Bullet
/// world about to be stepped. A run of steps over the same world (the same bodies, static
/// objects, shapes and joints, in the same modes, at the same step length) is one stretch;
/// the first time a world is seen it is copied in plain values (shapes, masses, placements,
/// velocities, damping, gravity, joint frames and limits, solver settings). Trigger volumes
/// are left out: Bullet never steps them, our platform tests them itself.
class BareWorldRecorder {
public:
    BareWorldRecorder();
    ~BareWorldRecorder();
    BareWorldRecorder(const BareWorldRecorder&) = delete;
    BareWorldRecorder& operator=(const BareWorldRecorder&) = delete;

    /// Before a step of `dt` seconds of `world`.
    void BeforeStep(btDiscreteDynamicsWorld& world, float dt);

    /// Steps every stretch again, each from the copy of its world, in a world of its own with
    /// nothing but Bullet; returns this thread's CPU seconds spent stepping (building and
    /// dropping the worlds is not counted).
    double Replay() const;

    size_t Steps() const { return steps_; }
    /// Steps with joints in the world (a ragdoll in it).
    size_t JointSteps() const { return jointSteps_; }
    /// Different worlds seen, and stretches over them.
    size_t Worlds() const;
    size_t Stretches() const { return stretches_.size(); }
    /// Simulated seconds of all the steps.
    double Seconds() const { return seconds_; }

    struct Copy;

private:
    struct Stretch {
        size_t copy = 0;
        size_t steps = 0;
        float dt = 0;
    };
    std::vector<std::unique_ptr<Copy>> copies_;
    std::vector<uint64_t> signatures_;
    std::vector<Stretch> stretches_;
    uint64_t last_ = 0;
    size_t steps_ = 0;
    size_t jointSteps_ = 0;
    double seconds_ = 0;
};
