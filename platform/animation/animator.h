#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_cursor.h"
#include "platform/core/callback_list.h"
#include "platform/scene/component.h"

namespace Platform {

/// A state of an animator: entered while its bool parameter is true (the first such state in
/// the list wins); a state with no parameter is where the animator rests while no other holds.
struct AnimatorState {
    std::string name;
    std::string condition;
    /// Played once on entering the state, or null for a state that only holds still.
    AnimationClipRef clip;
};

/// A small state machine driven by named bool parameters, played at `Speed()` times the scaled
/// frame time. The state follows the parameters at the animator's next frame. Clip events invoke
/// the callback list of the same name (see Event).
class Animator : public Component {
public:
    /// Declares a bool parameter (or resets an existing one) to `value`.
    void AddBool(std::string name, bool value = false);
    bool HasParameter(std::string_view name) const;
    /// Sets a declared parameter; an unknown one is reported with a warning and ignored.
    void SetBool(std::string_view name, bool value);
    /// A declared parameter's value; an unknown one is reported with a warning and reads false.
    bool GetBool(std::string_view name) const;

    /// Playback speed: 1 normal, 2 twice as fast; 0 or less holds the state still.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void AddState(AnimatorState state);
    /// The state the animator is in; empty before its first frame or when no state holds.
    const std::string& CurrentState() const { return current_; }
    /// Clip seconds spent in the current state.
    float StateTime() const { return static_cast<float>(cursor_.Time()); }
    /// The current state's clip has played to its end (or it has none).
    bool StateFinished() const { return !cursor_.Playing(); }

    /// The callbacks invoked when a state's clip passes an event of this name.
    CallbackList& Event(const std::string& name) { return events_[name]; }

protected:
    void Update() override;

private:
    const AnimatorState* Wanted() const;

    std::vector<std::pair<std::string, bool>> parameters_;
    std::vector<AnimatorState> states_;
    std::map<std::string, CallbackList, std::less<>> events_;
    float speed_ = 1;
    std::string current_;
    ClipCursor cursor_;
};

}  // namespace Platform
