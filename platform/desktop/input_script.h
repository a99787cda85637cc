#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/input_event.h"

namespace Platform {

class Engine;
struct ScreenMapping;

/// A replayable session: timed input and captures, one step a line.
///
///     # comment
///     <seconds> click <widget name>        the centre of a widget (or of an object on screen)
///     <seconds> click <x> <y>              window pixels, origin top-left, as in a screenshot
///     <seconds> down|up|move <x> <y>
///     <seconds> drag <x1> <y1> <x2> <y2> [<duration seconds, default 0.25>]
///     <seconds> key <name>                 pressed, released a frame later (Escape, Space, A)
///     <seconds> keydown|keyup <name>
///     <seconds> screenshot <file.png>      after the frame is drawn
///     <seconds> quit
///
/// Times are seconds since the start, by the front end's clock; a widget name may be quoted.
struct InputScript {
    enum class Kind { ClickWidget, Pointer, Key, Screenshot, Quit };
    struct Step {
        double time = 0;
        Kind kind = Kind::Pointer;
        InputEventType type = InputEventType::PointerMove;  // Pointer and Key steps
        Vec2 window;                                        // Pointer steps
        KeyCode key = KeyCode::None;
        std::string text;  // the widget's name or the screenshot's file
        int line = 0;
    };

    /// The steps in time order (steps of one time in the order written).
    std::vector<Step> steps;

    /// The script in `text`; nullopt with "line N: reason" in `error`.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    /// The script in a file; nullopt with the reason (unreadable or bad) in `error`.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

/// Plays a script against the running engine: the steps that are due go out as input events
/// in UI pixels, widgets resolved where they are at that moment.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    /// The events of the steps due by `now` seconds, appended to `events`; the screenshots due
    /// go to `screenshots`. A widget that is not on screen is logged as an error and counted.
    void Advance(double now, Engine& engine, const ScreenMapping& map,
                 std::vector<InputEvent>& events, std::vector<std::string>& screenshots);
    bool QuitRequested() const { return quit_; }
    bool Done() const { return next_ >= script_.steps.size(); }
    /// Steps that could not be played (their widget was missing).
    int Failures() const { return failures_; }

private:
    InputScript script_;
    size_t next_ = 0;
    bool quit_ = false;
    int failures_ = 0;
};

/// The screen point (UI pixels) a click on the named object lands on: the centre of its
/// widget rectangle, or of its position through the main camera; nullopt when it has neither
/// or is not active.
std::optional<Vec2> ScreenPointOf(Engine& engine, std::string_view objectName);

}  // namespace Platform
