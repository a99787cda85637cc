#pragma once

#include <functional>
#include <string>
#include <string_view>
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
/// - The script ends with a quit at the session's last frame.
///
/// Written as it happens. Open() starts the file at once (so a path that cannot be written is
/// refused before the session), and each step is appended, with its own write, as soon as it is
/// decided: a press when its release (or a move that makes it a drag) comes, a key when it is
/// released or held past a frame, anything else at the end of its frame (Advance). A killed
/// session keeps every step decided before the kill, and a replay plays them.
class InputRecorder {
public:
    /// What the front end lays over the game at a UI point and takes a press there; empty when
    /// nothing does (see ScriptPlayer::FrontCover).
    using FrontCover = std::function<std::string(Vec2 ui)>;

    /// Starts writing the script to `file` (replacing it, its missing folders made; a folder, a
    /// pipe or a device there is refused without being opened). False with a message in `error`.
    /// Without it the script is only kept in memory (Script()).
    bool Open(const std::string& file, std::string& error);
    ~InputRecorder();

    /// An event handed on at `seconds` of the script clock, before the engine runs the frame.
    /// `reachedGame`: no overlay (the pause, an ad) took it.
    void Record(double seconds, const InputEvent& event, bool reachedGame, Engine& engine,
                const ScreenMapping& map, const FrontCover& cover = {});
    /// The frame at `seconds` is over: the steps its end decides are written.
    void Advance(double seconds);
    /// Ends the script at the session's last frame, `seconds`: every step left, then the quit.
    void End(double seconds);
    /// Appends "# <text>" as a line of its own (after End: a note below the quit).
    void Comment(std::string_view text);
    /// The outcome comment line ("# outcome {...}") that follows the quit, which the replay
    /// ignores and a verifier checks: written by End, or at once when the script has ended.
    void SetOutcome(std::string commentLine);
    /// The steps decided so far, closed by a quit at `seconds` and `commentLine`, for a session
    /// that goes on (the browser hands out its recording while it plays); the whole script once
    /// ended.
    std::string ScriptEndingAt(double seconds, const std::string& commentLine) const;

    /// The script written so far.
    const std::string& Script() const { return text_; }
    /// Whether every write to the file succeeded; else the first failure, in Error().
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    struct Entry {
        double time = 0;
        InputEvent event;
        Vec2 window;         // the window pixel the event's UI point maps back from exactly
        std::string widget;  // for pointer events: the named widget a click there reaches
    };
    bool FormsClick(size_t down, size_t& up, bool& named) const;
    // Whether what the press at `down` becomes (a click or a down) is known by now.
    bool PressDecided(size_t down) const;
    // Writes the steps from `next_` on that are decided by `frameOver_` (all, when ended).
    void Emit();
    void Line(double time, const std::string& step);
    void Append(const std::string& text);

    std::vector<Entry> entries_;
    std::vector<bool> done_;  // entries folded into an earlier step
    size_t next_ = 0;         // the first entry not yet written
    bool pressed_ = false;    // a written down without its up yet
    double frameOver_ = -1;   // the last frame whose end was seen
    bool ended_ = false;
    std::string text_;
    int fd_ = -1;
    std::string file_;
    std::string error_;
    std::string outcome_;
    static constexpr const char* kHeading =
        "# A recorded session: replay it with --script and the same --seed on the same "
        "starting\n# save.\n";
};

}  // namespace Platform
