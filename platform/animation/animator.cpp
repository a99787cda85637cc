/*
 * Picks a state from bool parameters once per frame and plays its clip through a cursor. Setters
 * only change parameter values; Update asks Wanted which state should hold, switches when its name
 * differs from the current one, then advances the clip and invokes event callbacks. A parameter
 * set by such a callback therefore takes effect at the next Update, and one raised and lowered
 * between two updates goes unnoticed.
 */
#include "platform/animation/animator.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {

void Animator::AddBool(std::string name, bool value) {
    for (auto& [n, v] : parameters_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    parameters_.emplace_back(std::move(name), value);
}

bool Animator::HasParameter(std::string_view name) const {
    for (const auto& [n, v] : parameters_)
        if (n == name) return true;
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : parameters_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    Log::Warning("Animator on '" + Name() + "' has no parameter '" + std::string(name) + "'");
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : parameters_)
        if (n == name) return v;
    Log::Warning("Animator on '" + Name() + "' has no parameter '" + std::string(name) + "'");
    return false;
}

void Animator::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
}

// The order of the states decides, not that of the parameters. Resting states are looked at only
// after every conditional one has failed, so they may stand anywhere in the list. A condition
// naming an undeclared parameter does not hold.
const AnimatorState* Animator::Wanted() const {
    for (const AnimatorState& s : states_) {
        if (s.condition.empty()) continue;
        for (const auto& [n, v] : parameters_)
            if (n == s.condition && v) return &s;
    }
    for (const AnimatorState& s : states_)
        if (s.condition.empty()) return &s;
    return nullptr;
}

void Animator::Update() {
    const AnimatorState* wanted = Wanted();
    const std::string& wantedName = wanted ? wanted->name : std::string();
    // States are compared by name, so a finished clip is not restarted while its state still
    // holds. The second test stops a playing state whose own name is empty, which the comparison
    // alone would miss.
    if (wantedName != current_ || (!wanted && cursor_.Playing())) {
        current_ = wantedName;
        if (wanted && wanted->clip)
            cursor_.Start(wanted->clip, GetTime().FrameCount());
        else
            cursor_.Stop();
    }
    if (!cursor_.Playing()) return;
    // A speed of 0 or less gives a delta of 0, so the clip is still sampled but stays where it is;
    // a frame of 0.02 s at speed 2 moves it 0.04 s.
    double delta = speed_ > 0 ? GetTime().DeltaTime() * speed_ : 0;
    const std::vector<const AnimationEvent*>& passed =
        cursor_.Advance(delta, GetTime().FrameCount(), GetTransform());
    for (const AnimationEvent* e : passed) {
        auto it = events_.find(e->name);
        if (it != events_.end()) it->second.Invoke();
    }
}

}  // namespace Platform
