#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/engine_system.h"

namespace Platform {

class Engine;
class Screen;

/// Key and pointer state for the frame, polled from one input source in the engine's input
/// phase (before the frame hooks). "This frame" means from that phase to the next frame's: a
/// physics-step hook of the next frame still sees the previous frame's state.
///
/// Screen coordinates: pixels, origin at the bottom-left corner of the screen, x right, y up.
/// The immediate-mode GUI converts to its own top-left origin; see GuiSystem.
///
/// Headless (the default) the source is a ScriptedInput, reached through Script().
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    /// Replaces the source (the desktop build installs its window's); never null.
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource& Source() { return *source_; }
    /// The scripted source; only while it is the source (asserts otherwise).
    ScriptedInput& Script();

    /// Pixel size of the screen the pointer moves on: the engine's Screen.
    Vec2 ScreenSize() const;
    void SetScreenSize(Vec2 pixels);

    // Keys --------------------------------------------------------------------------------------
    /// The key went down this frame (a repeat while held does not count).
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    /// The key is held after this frame's events, or went down this frame.
    bool GetKey(KeyCode key) const { return Key(key).held || Key(key).down; }
    /// The key was released this frame.
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    bool AnyKeyDown() const;

    // Pointer ----------------------------------------------------------------------------------
    /// Where the pointer is after this frame's events, in screen pixels (origin bottom-left);
    /// (0, 0) until the first pointer event.
    Vec2 PointerPosition() const { return pointer_; }
    /// Whether any pointer event has arrived yet (a touch screen has no pointer before).
    bool PointerPresent() const { return pointerPresent_; }
    bool GetPointerDown(PointerButton b = PointerButton::Left) const { return Button(b).down; }
    bool GetPointer(PointerButton b = PointerButton::Left) const {
        return Button(b).held || Button(b).down;
    }
    bool GetPointerUp(PointerButton b = PointerButton::Left) const { return Button(b).up; }

    /// This frame's events in arrival order (the UI routes pointer events from here). Valid
    /// until the next input phase.
    const std::vector<InputEvent>& FrameEvents() const { return events_; }

    void ProcessInput() override;

private:
    struct State {
        bool held = false, down = false, up = false;
    };
    const State& Key(KeyCode key) const;
    const State& Button(PointerButton b) const;
    static void Press(State& s);
    static void Release(State& s);

    std::unique_ptr<InputSource> source_;
    std::vector<InputEvent> events_;
    std::array<State, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<State, static_cast<size_t>(PointerButton::Count)> buttons_{};
    Vec2 pointer_;
    bool pointerPresent_ = false;
    Engine& engine_;
    mutable Screen* screen_ = nullptr;  // found on first use: systems live as long as the engine
};

}  // namespace Platform
