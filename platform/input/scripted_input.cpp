/*
 * Plays back input from a queue of frames. The event calls end in Add, which files an event under
 * the cursor, and Poll hands out the front frame. Removing that frame shifts the rest forward by
 * one, so Poll also moves the cursor back to keep it on the same frame.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cassert>

namespace Platform {

ScriptedInput& ScriptedInput::Add(InputEvent e) {
    // Frames skipped with Then are created empty, which keeps the gap: with the cursor at 2 and an
    // empty queue, the event arrives on the third poll.
    while (static_cast<int>(frames_.size()) <= cursor_)
        frames_.emplace_back();
    frames_[static_cast<size_t>(cursor_)].push_back(e);
    return *this;
}

ScriptedInput& ScriptedInput::PointerDown(Vec2 position, PointerButton button) {
    return Add({.type = InputEventType::PointerDown, .position = position, .button = button});
}

ScriptedInput& ScriptedInput::PointerUp(Vec2 position, PointerButton button) {
    return Add({.type = InputEventType::PointerUp, .position = position, .button = button});
}

ScriptedInput& ScriptedInput::PointerMove(Vec2 position) {
    return Add({.type = InputEventType::PointerMove, .position = position});
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = key;
    return Add(e);
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    InputEvent e;
    e.type = InputEventType::KeyUp;
    e.key = key;
    return Add(e);
}

ScriptedInput& ScriptedInput::Click(Vec2 position, PointerButton button) {
    PointerDown(position, button);
    return PointerUp(position, button);
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int moves) {
    assert(moves >= 1 && "a drag needs at least one move");
    PointerDown(from);
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        // Going from x = 0 to 30 in 3 moves gives 10, 20 and 30 on successive frames. The last
        // step uses `to` itself, so rounding cannot miss the target.
        Then().PointerMove(i == moves ? to : from + (to - from) * t);
    }
    return Then().PointerUp(to);
}

ScriptedInput& ScriptedInput::Then(int frames) {
    cursor_ += std::max(0, frames);
    return *this;
}

void ScriptedInput::Clear() {
    frames_.clear();
    cursor_ = 0;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    if (!frames_.empty()) {
        out.insert(out.end(), frames_.front().begin(), frames_.front().end());
        frames_.pop_front();
    }
    // Runs with an empty queue too, so frames passed over by Then still elapse.
    cursor_ = std::max(0, cursor_ - 1);
}

}  // namespace Platform
