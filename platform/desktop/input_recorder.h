#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/input_event.h"

namespace Platform {

class Engine;
struct ScreenMapping;

/// Keeps the pointer and key input of a session and writes it as a script (InputScript) that
/// replays it: played with the same seed on the same starting save, the replay repeats the
/// session frame for frame.
///
/// - Each step carries the time of the frame that got its event (whole milliseconds, rounded
///   down, so that it falls due in that same frame).
/// - A press and release of the left button on one named widget, with the pointer kept on it
///   (and short of a drag), is a click by name, at the release; any other press is its down,
///   moves and up in window pixels. A click by name is written only where the replay's click
///   lands on that same widget: its name is unique and the widget's centre is not covered.
/// - A key pressed and released a frame later is a key step; otherwise its keydown and keyup.
/// - Pointer movement without a press keeps its last position of each frame. Other buttons
///   than the left one are not kept (a script has one pointer button).
/// - The script ends with a quit at the session's last frame (and the outcome line, if set).
class InputRecorder {
public:
    /// What the front end lays over the game at a UI point and takes a press there; empty when
    /// nothing does (see ScriptPlayer::FrontCover).
    using FrontCover = std::function<std::string(Vec2 ui)>;

    /// An event handed on at `seconds` of the script clock, before the engine runs the frame.
    /// `reachedGame`: no overlay (the pause, an ad) took it.
    void Record(double seconds, const InputEvent& event, bool reachedGame, Engine& engine,
                const ScreenMapping& map, const FrontCover& cover = {});
    /// The time of the session's last frame: where the script's quit goes.
    void End(double seconds) { end_ = seconds; }
    /// A last line after the quit, a comment ("# ..."): what the session came to, which the
    /// replay ignores and a verifier checks.
    void SetOutcome(std::string commentLine) { outcome_ = std::move(commentLine); }

    /// The script of what was recorded.
    std::string Script() const;
    /// Writes the script to `file` (replacing it whole); false with a message in `error`.
    bool Write(const std::string& file, std::string& error) const;

private:
    struct Entry {
        double time = 0;
        InputEvent event;
        Vec2 window;         // the window pixel the event's UI point maps back from exactly
        std::string widget;  // for pointer events: the named widget a click there reaches
    };
    bool FormsClick(size_t down, size_t& up, bool& named) const;

    std::vector<Entry> entries_;
    double end_ = 0;
    std::string outcome_;
};

}  // namespace Platform
