/*
 * Turns one source's events into key, button and pointer state for a frame. ProcessInput clears
 * the down and up marks, polls, and applies the events in order, while held and the pointer
 * position carry over from frame to frame.
 */
#include "platform/input/input_system.h"

#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

#include <cassert>

namespace Platform {

InputSystem::InputSystem(Engine& engine)
    : source_(std::make_unique<ScriptedInput>()), engine_(engine) {}

Vec2 InputSystem::ScreenSize() const {
    if (!screen_) screen_ = &engine_.System<Screen>();
    return screen_->Size();
}

void InputSystem::SetScreenSize(Vec2 pixels) {
    // Fractions are cut off, not rounded: 799.9 becomes 799.
    engine_.System<Screen>().SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

// The old source is destroyed, so references from Source() or Script() end here. Held keys stay
// held until the new source releases them.
void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    assert(source && "an input source is required");
    source_ = std::move(source);
}

ScriptedInput& InputSystem::Script() {
    auto* scripted = dynamic_cast<ScriptedInput*>(source_.get());
    assert(scripted && "the input source is not the scripted one");
    return *scripted;
}

// Codes past the array, such as Count, read as a key that is not pressed.
const InputSystem::State& InputSystem::Key(KeyCode key) const {
    static const State none;
    auto i = static_cast<size_t>(key);
    return i < keys_.size() ? keys_[i] : none;
}

const InputSystem::State& InputSystem::Button(PointerButton b) const {
    static const State none;
    auto i = static_cast<size_t>(b);
    return i < buttons_.size() ? buttons_[i] : none;
}

bool InputSystem::AnyKeyDown() const {
    for (const State& s : keys_)
        if (s.down) return true;
    return false;
}

// A second down while held sets no new mark, so repeats do not count.
void InputSystem::Press(State& s) {
    if (!s.held) s.down = true;
    s.held = true;
}

// Leaves down as it is: a tap within one frame ends with down and up set and held false, which is
// why GetKey also tests down.
void InputSystem::Release(State& s) {
    if (s.held) s.up = true;
    s.held = false;
}

void InputSystem::ProcessInput() {
    for (State& s : keys_)
        s.down = s.up = false;
    for (State& s : buttons_)
        s.down = s.up = false;
    // Poll appends, so without this the last frame's events would be applied again.
    events_.clear();
    source_->Poll(events_);

    for (const InputEvent& e : events_) {
        if (e.IsPointer()) {
            // The last pointer event wins; earlier positions remain in events_.
            pointer_ = e.position;
            pointerPresent_ = true;
        }
        auto button = static_cast<size_t>(e.button);
        auto key = static_cast<size_t>(e.key);
        switch (e.type) {
            case InputEventType::PointerDown:
                if (button < buttons_.size()) Press(buttons_[button]);
                break;
            case InputEventType::PointerUp:
                if (button < buttons_.size()) Release(buttons_[button]);
                break;
            case InputEventType::KeyDown:
                // None has a slot in the array, so the range test alone would let it count in
                // AnyKeyDown.
                if (key < keys_.size() && e.key != KeyCode::None) Press(keys_[key]);
                break;
            case InputEventType::KeyUp:
                if (key < keys_.size() && e.key != KeyCode::None) Release(keys_[key]);
                break;
            case InputEventType::PointerMove:
                break;
        }
    }
}

}  // namespace Platform
