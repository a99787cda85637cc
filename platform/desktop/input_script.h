#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/input_event.h"

namespace Platform {

class Engine;
class SceneObject;
struct ScreenMapping;

/// A replayable session: timed input and captures, one step a line.
///
///     # comment (a # outside quotes starts one anywhere on a line)
///     <seconds> click <widget name>        the centre of a widget (or of an object on screen)
///     <seconds> click <x> <y>              window pixels, origin top-left, as in a screenshot
///     <seconds> down|up|move <x> <y>
///     <seconds> drag <x1> <y1> <x2> <y2> [<duration seconds, default 0.25>]
///     <seconds> key <name>                 pressed, released a frame later (Escape, Space, A)
///     <seconds> keydown|keyup <name>
///     <seconds> screenshot <file.png>      after the frame is drawn
///     <seconds> quit
///
/// Times are seconds since the start, by the front end's clock; a widget name or a file name
/// may be quoted (and must be, to hold a #).
struct InputScript {
    /// Larger files are refused: a script is text written or recorded by hand-sized sessions.
    static constexpr size_t kMaxFileBytes = 16u * 1024 * 1024;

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
    /// Lines out of time order ("script line 4: at 1 s, before line 3's 2 s; ..."): played in
    /// time order all the same, and warned of when the script is played.
    std::vector<std::string> warnings;

    /// The script in `text`; nullopt with "line N: reason" in `error`.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    /// The script in a regular file of at most kMaxFileBytes; nullopt with the reason
    /// (missing, not a regular file, too large, unreadable or bad) in `error`. A pipe or a
    /// device is never opened, so nothing blocks.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

/// Plays a script against the running engine: the steps that are due go out as input events
/// in UI pixels, widgets resolved where they are at that moment.
///
/// A click by name waits, up to kClickWaitSeconds, for its widget to be on screen and not
/// covered by another screen (the loading screen, a panel, the front end's pause or an ad);
/// the steps after it wait behind it, so the script's order holds. A click that cannot be
/// played by then is logged as an error and counted, and the script goes on; a name that no
/// object in the scene has is said so, with the nearest names there.
class ScriptPlayer {
public:
    static constexpr double kClickWaitSeconds = 2.0;

    /// What lies over the game at a UI point and takes a press there (a name for the log),
    /// or an empty string.
    using FrontCover = std::function<std::string(Vec2 ui)>;

    /// Logs the script's warnings.
    explicit ScriptPlayer(InputScript script);

    /// Tells the player what the front end lays over the game (the pause, an ad).
    void SetFrontCover(FrontCover cover) { cover_ = std::move(cover); }

    /// The events of the steps due by `now` seconds, appended to `events`; the screenshots due
    /// go to `screenshots`.
    void Advance(double now, Engine& engine, const ScreenMapping& map,
                 std::vector<InputEvent>& events, std::vector<std::string>& screenshots);
    bool QuitRequested() const { return quit_; }
    /// Every step has been played (or given up).
    bool Done() const { return next_ >= script_.steps.size(); }
    /// Steps that could not be played (their widget was missing or covered).
    int Failures() const { return failures_; }
    /// Logs the steps the session ended before, by a budget or by the script's own quit (the
    /// steps after it that had not begun); their count.
    int ReportUnplayed() const;

private:
    // The point to click the step's widget at, or nullopt with why not in `why`.
    std::optional<Vec2> Reachable(const InputScript::Step& s, Engine& engine,
                                  std::string& why) const;

    InputScript script_;
    FrontCover cover_;
    size_t next_ = 0;
    bool quit_ = false;
    int failures_ = 0;
};

/// The screen point (UI pixels) a click on the named object lands on: the centre of its
/// widget rectangle, or of its position through the main camera; nullopt when it has neither
/// or is not active.
std::optional<Vec2> ScreenPointOf(Engine& engine, std::string_view objectName);

/// The name of the widget that would take a press at `screen` instead of `object` (a UI
/// object), or an empty string when the press reaches `object`: the topmost raycast target
/// there is the object itself, one of its children or one of its parents.
std::string CoveringWidget(Engine& engine, const SceneObject& object, Vec2 screen);

}  // namespace Platform
