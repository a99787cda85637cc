#include "platform/desktop/input_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/core/float_chars.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/window_input.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/storage/durable_file.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_system.h"

namespace Platform {

namespace {

// Script treats a key released in less than one and a half of these frames, 25 ms, as a tap.
constexpr double kFrame = 1.0 / 60.0;
// Below the UI's drag threshold a press held on a button stays a click.
constexpr float kClickSlack = 10;

// The nearest object from the hit up through its parents that takes clicks, or null.
SceneObject* ClickTargetAt(Engine& engine, Vec2 screen) {
    const UiSystem* ui = engine.FindSystem<UiSystem>();
    const Graphic* top = ui ? ui->Raycast(screen) : nullptr;
    // The topmost graphic may be just a part of a button, such as its label, so the search climbs
    // until a handler is found. A disabled handler is passed over and a parent may still take the
    // click.
    for (Transform* t = top ? &top->GetObject().GetTransform() : nullptr; t; t = t->Parent())
        for (auto& c : t->GetObject().Components())
            if (dynamic_cast<IPointerClickHandler*>(c.get()) && c->IsActiveAndEnabled())
                return &t->GetObject();
    return nullptr;
}

// Rejects names that a script line could not carry: a quote would end a quoted name early and a
// control character such as a newline would break the line. The unsigned cast keeps UTF-8 bytes
// above 0x7F from comparing as negative values.
bool Writable(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name)
        if (c == '"' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// The name a script clicks to reach the widget under `ui`, or an empty string: the widget
// must be found by its name, and a click at its centre must reach it.
std::string WidgetAt(Engine& engine, Vec2 ui, const InputRecorder::FrontCover& cover) {
    SceneObject* target = ClickTargetAt(engine, ui);
    // If Find returns another object, the name is shared and a replay could click the wrong one.
    if (!target || !Writable(target->Name()) || engine.Find(target->Name()) != target) return {};
    const std::optional<Vec2> centre = ScreenPointOf(engine, target->Name());
    // The centre can be covered by something else even though the pressed point was not.
    if (!centre || ClickTargetAt(engine, *centre) != target) return {};
    const Vec2 size = engine.System<Screen>().Size();
    if (centre->x < 0 || centre->y < 0 || centre->x > size.x || centre->y > size.y) return {};
    // The front end may take presses at the centre before the game sees them; cover is optional
    // and returns an empty string where nothing does.
    if (cover && !cover(*centre).empty()) return {};
    return target->Name();
}

// A value `x` with f(x) == target, near `guess`: the window pixel whose UI point is exactly
// the event's, so the replay sends the very same point. Round values are tried first.
template <class F>
float Preimage(float target, float guess, F f) {
    // A short number keeps the script readable, but it is used only if it maps to the target
    // exactly: a guess of 123.4567 is first tried as 123.46.
    const float round = std::round(guess * 100) / 100;
    if (f(round) == target) return round;
    if (f(guess) == target) return guess;
    float lo = guess, hi = guess;
    // Steps outwards one representable float at a time, on both sides, so a nearby match wins.
    // After 64 steps each way the guess is returned although it does not map exactly.
    for (int i = 0; i < 64; ++i) {
        lo = std::nextafter(lo, -std::numeric_limits<float>::infinity());
        if (f(lo) == target) return lo;
        hi = std::nextafter(hi, std::numeric_limits<float>::infinity());
        if (f(hi) == target) return hi;
    }
    return guess;
}

// Window points and pixels differ on scaled displays: a window 540 points wide with 1080 pixels
// gives a factor of 0.5, so pixel 300 becomes point 150. Each axis is solved alone with the other
// held at 0, which relies on WindowToUi treating x and y independently. The mapping's pixel sizes
// must not be zero.
Vec2 WindowPointOf(Vec2 ui, const ScreenMapping& map) {
    const float toWindowX =
        static_cast<float>(map.windowWidth) / static_cast<float>(map.pixelWidth);
    const float toWindowY =
        static_cast<float>(map.windowHeight) / static_cast<float>(map.pixelHeight);
    const Vec2 pixel = map.UiToPixel(ui);
    const Vec2 guess{pixel.x * toWindowX, pixel.y * toWindowY};
    return {Preimage(ui.x, guess.x,
                     [&](float x) {
                         return map.WindowToUi({x, 0}).x;
                     }),
            Preimage(ui.y, guess.y, [&](float y) {
                return map.WindowToUi({0, y}).y;
            })};
}

std::string Number(float v) {
    char text[32];
    auto [end, ec] = ToChars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

// Whole milliseconds, rounded down: due in the frame that had the event, never the one before.
std::string StepTime(double seconds) {
    // The small addend keeps a product that lands just under a whole millisecond from being
    // floored to the one before.
    const auto ms = static_cast<long long>(std::floor(seconds * 1000 + 1e-6));
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", ms / 1000, ms % 1000);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    // The decimal point stops the loop above, so 10 seconds goes from "10.000" to "10." and then
    // to "10", never to "1".
    if (s.back() == '.') s.pop_back();
    return s;
}

// A blank would split the name and # starts a comment. Nothing needs escaping, because Writable
// has already refused names that contain a quote.
std::string Quoted(const std::string& name) {
    return name.find_first_of(" \t#") == std::string::npos ? name : "\"" + name + "\"";
}

// A move passes whatever its button field holds; presses and releases must be the left button's.
bool LeftButton(const InputEvent& e) {
    return e.type == InputEventType::PointerMove || e.button == PointerButton::Left;
}

}  // namespace

// Whether the press at `down` and its release make one click step: by name (the pointer kept
// on one named widget until the release) or in pixels (all in one frame, after a move there,
// as a scripted click does).
bool InputRecorder::FormsClick(size_t down, size_t& up, bool& named) const {
    // The results in up and named are meaningful only when this returns true.
    const Entry& d = entries_[down];
    up = down + 1;
    while (up < entries_.size() && entries_[up].event.type != InputEventType::PointerUp) {
        if (entries_[up].event.type == InputEventType::PointerDown) return false;
        ++up;
    }
    if (up >= entries_.size()) return false;
    const Entry& u = entries_[up];
    // Both ends must lie on the same named widget and less than kClickSlack apart; the loop below
    // holds the moves in between to the same rule, so a drag that returns to its start is not
    // taken for a click.
    named = !d.widget.empty() && u.widget == d.widget &&
            Vec2::Distance(u.event.position, d.event.position) < kClickSlack;
    for (size_t i = down + 1; named && i < up; ++i) {
        const Entry& m = entries_[i];
        if (m.event.type == InputEventType::PointerMove &&
            (m.widget != d.widget ||
             Vec2::Distance(m.event.position, d.event.position) >= kClickSlack))
            named = false;
    }
    if (named) return true;
    // The pixel form needs move, down and up as neighbouring entries with equal time and position,
    // for example all three at 1.5 s on one point.
    return up == down + 1 && u.time == d.time && u.event.position == d.event.position && down > 0 &&
           entries_[down - 1].event.type == InputEventType::PointerMove &&
           entries_[down - 1].time == d.time &&
           entries_[down - 1].event.position == d.event.position;
}

bool InputRecorder::PressDecided(size_t down) const {
    if (ended_) return true;
    const Entry& d = entries_[down];
    bool nameStays = !d.widget.empty();
    for (size_t i = down + 1; i < entries_.size(); ++i) {
        const Entry& m = entries_[i];
        if (m.event.type != InputEventType::PointerMove) return true;  // its up, or a new press
        if (m.widget != d.widget ||
            Vec2::Distance(m.event.position, d.event.position) >= kClickSlack)
            nameStays = false;
    }
    // Still open: a click in pixels needs its release in the press's own frame, a click by name
    // the pointer kept on the widget.
    const bool pixelsStill = entries_.size() == down + 1 && frameOver_ < d.time;
    return !pixelsStill && !nameStays;
}

void InputRecorder::Emit() {
    auto at = [](const Entry& e) { return Number(e.window.x) + " " + Number(e.window.y); };
    for (; next_ < entries_.size(); ++next_) {
        if (done_[next_]) continue;
        const size_t i = next_;
        const Entry& e = entries_[i];
        const Entry* next = i + 1 < entries_.size() ? &entries_[i + 1] : nullptr;
        // Another event of its frame may still come.
        const bool frameOpen = !ended_ && !next && frameOver_ < e.time;
        switch (e.event.type) {
            case InputEventType::KeyDown: {
                size_t j = i + 1;
                while (j < entries_.size() && !(entries_[j].event.type == InputEventType::KeyUp &&
                                                entries_[j].event.key == e.event.key))
                    ++j;
                const bool released = j < entries_.size();
                if (!released && !ended_ && frameOver_ - e.time < kFrame * 1.5 - 1e-9) return;
                const bool tapped = released && entries_[j].time > e.time &&
                                    entries_[j].time - e.time < kFrame * 1.5;
                if (tapped) done_[j] = true;
                Line(e.time,
                     std::string(tapped ? "key " : "keydown ") + std::string(KeyName(e.event.key)));
                break;
            }
            case InputEventType::KeyUp:
                Line(e.time, "keyup " + std::string(KeyName(e.event.key)));
                break;
            case InputEventType::PointerMove: {
                if (frameOpen) return;
                // Hover movement keeps its frame's last position.
                if (!pressed_ && next && next->event.type == InputEventType::PointerMove &&
                    next->time == e.time)
                    break;
                // A click step moves there itself.
                if (next && next->event.type == InputEventType::PointerDown &&
                    next->time == e.time && next->event.position == e.event.position) {
                    if (!PressDecided(i + 1)) return;
                    size_t up = 0;
                    bool named = false;
                    if (FormsClick(i + 1, up, named) && entries_[up].time == e.time) break;
                }
                Line(e.time, "move " + at(e));
                break;
            }
            case InputEventType::PointerDown: {
                if (!PressDecided(i)) return;
                size_t up = 0;
                bool named = false;
                if (FormsClick(i, up, named)) {
                    for (size_t k = i + 1; k <= up; ++k)
                        done_[k] = true;
                    Line(entries_[up].time, "click " + (named ? Quoted(e.widget) : at(e)));
                    break;
                }
                pressed_ = true;
                Line(e.time, "down " + at(e));
                break;
            }
            case InputEventType::PointerUp:
                pressed_ = false;
                Line(e.time, "up " + at(e));
                break;
        }
    }
}

void InputRecorder::Line(double time, const std::string& step) {
    Append(StepTime(time) + " " + step + "\n");
}

void InputRecorder::Append(const std::string& text) {
    if (text_.empty()) {
        text_ = kHeading;
        if (fd_ >= 0 && error_.empty() && !WriteAll(fd_, text_))
            error_ = "cannot write '" + file_ + "': " + std::strerror(errno);
    }
    text_ += text;
    // One write a step, straight to the file: a killed session keeps it.
    if (fd_ >= 0 && error_.empty() && !WriteAll(fd_, text))
        error_ = "cannot write '" + file_ + "': " + std::strerror(errno);
}

bool InputRecorder::Open(const std::string& file, std::string& error) {
    struct stat st {};
    // A pipe would block the game until a reader came; a device is nothing to record into.
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot write '" + file + "': it is not a regular file";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty() && !MakeFoldersDurably(folder, error)) {
        error = "cannot write '" + file + "': " + error;
        return false;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot write '" + file + "': " + std::strerror(errno);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    file_ = file;
    text_.clear();
    Append("");  // the heading, at once: a write that fails now is refused before the session
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    return true;
}

InputRecorder::~InputRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

void InputRecorder::Record(double seconds, const InputEvent& event, bool reachedGame,
                           Engine& engine, const ScreenMapping& map, const FrontCover& cover) {
    if (ended_) return;
    Entry entry{seconds, event, {}, {}};
    if (event.IsPointer()) {
        if (!LeftButton(event)) return;
        entry.window = WindowPointOf(event.position, map);
        if (reachedGame) entry.widget = WidgetAt(engine, event.position, cover);
    } else if (KeyName(event.key).empty()) {
        return;
    }
    entries_.push_back(std::move(entry));
    done_.push_back(false);
    Emit();
}

void InputRecorder::Advance(double seconds) {
    if (ended_) return;
    frameOver_ = std::max(frameOver_, seconds);
    Emit();
}

void InputRecorder::End(double seconds) {
    if (ended_) return;
    ended_ = true;
    Emit();
    Line(seconds, "quit");
    if (!outcome_.empty()) Append(outcome_ + "\n");
    if (fd_ >= 0 && error_.empty() && ::fsync(fd_) != 0 && errno != EINVAL)
        error_ = "cannot write '" + file_ + "': " + std::strerror(errno);
}

void InputRecorder::SetOutcome(std::string commentLine) {
    if (ended_) {
        Append(commentLine + "\n");
        if (fd_ >= 0 && error_.empty() && ::fsync(fd_) != 0 && errno != EINVAL)
            error_ = "cannot write '" + file_ + "': " + std::strerror(errno);
    } else {
        outcome_ = std::move(commentLine);
    }
}

std::string InputRecorder::ScriptEndingAt(double seconds, const std::string& commentLine) const {
    if (ended_) return text_;
    std::string out = text_.empty() ? std::string(kHeading) : text_;
    out += StepTime(seconds) + " quit\n";
    if (!commentLine.empty()) out += commentLine + "\n";
    return out;
}

void InputRecorder::Comment(std::string_view text) {
    Append("# " + std::string(text) + "\n");
}

}  // namespace Platform
