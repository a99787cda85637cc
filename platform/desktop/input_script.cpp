/*
 * Turns the text of an input script into a list of steps sorted by time, and plays that list
 * against the running engine. Parse checks the text line by line, and one line may become several
 * steps, as a drag or a key press does. ScriptPlayer::Advance, called with a growing clock, walks
 * the list through next_ and turns due steps into input events, screenshot names or a quit. A
 * click on a named object is resolved at play time by Reachable, and holds up the steps behind it
 * until it succeeds or times out. ReportUnplayed reads the same next_ and quit_ afterwards to
 * count the script lines left over.
 */
#include "platform/desktop/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

#include "platform/core/float_chars.h"
#include "platform/core/log.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/window_input.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/scene/transform.h"
#include "platform/storage/durable_file.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Platform {

namespace {

// The spacing in seconds of steps that Parse makes up itself: the moves of a drag, its release,
// and the release of a key. It is script time, not the measured length of a frame.
constexpr double kFrame = 1.0 / 60.0;

// A carriage return counts as blank, so lines ending in CR LF parse like the others. The newline
// is missing because Parse has already split on it.
bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line up to a # outside quotes; false when a quote is left open.
bool StripComment(std::string_view& line) {
    // Each quote flips the state, so a # between two quotes stays part of the line. When the loop
    // stops at a # the state is known to be unquoted, so quotes inside a comment do not matter.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) {
            line = line.substr(0, i);
            break;
        }
    }
    return !quoted;
}

// Blank-separated words; a quoted stretch is part of its word.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && Blank(s[i]))
            ++i;
        // The quotes stay in the word: click "Shop Button" gives two words, the second with its
        // blank and both quotes. Rest takes the quotes off later.
        size_t j = i;
        bool quoted = false;
        while (j < s.size() && (quoted || !Blank(s[j])))
            quoted ^= s[j++] == '"';
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The text from word `from` to the end of the line, without the quotes around it.
std::string_view Rest(std::string_view line, const std::vector<std::string_view>& words,
                      size_t from) {
    if (from >= words.size()) return {};
    // The pointer difference is an offset into the line, so the words must be views into this very
    // line and not into a copy of it.
    std::string_view rest =
        Trim(line.substr(static_cast<size_t>(words[from].data() - line.data())));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// The whole of the text has to be used up: "1.5" passes, while "1.5s" fails because the end
// pointer stops before the s.
template <class T>
bool Number(std::string_view s, T& out) {
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", t);
    return text;
}

}  // namespace

// Stops at the first bad line and returns no steps at all; `error` is written only then. Warnings,
// in contrast, travel inside the script.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNo = 0;
    double latest = -1;  // the latest time of a step line so far, and its line
    int latestLine = 0;
    size_t pos = 0;
    // The <= lets an empty text, or the empty piece after a final newline, go through once as a
    // blank line. A last line without a newline is handled by taking the end of the text as its
    // end.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (!StripComment(line)) return fail("a quote is not closed");
        line = Trim(line);
        if (line.empty()) {
            if (nl == text.size()) break;
            continue;
        }
        std::vector<std::string_view> w = Words(line);
        double time = 0;
        // Written as !(time >= 0) so that a NaN is refused too, since every comparison with NaN is
        // false; one let through would break the ordering the sort needs. The first word exists
        // because the trimmed line is not empty.
        if (!Number(w[0], time) || !(time >= 0) || time > 1e7)
            return fail("a step starts with its time in seconds (0 or more), not '" +
                        std::string(w[0]) + "'");
        if (w.size() < 2) return fail("a time without a step");
        const std::string_view verb = w[1];
        Step s;
        s.time = time;
        s.line = lineNo;
        // Compared with the largest time so far, not with the line before: after 2 s, lines at 1 s
        // and 1.5 s are both warned of. Starting from -1 keeps the first step from warning.
        if (time < latest)
            script.warnings.push_back("script line " + std::to_string(lineNo) + ": at " +
                                      Seconds(time) + " s, before line " +
                                      std::to_string(latestLine) + "'s " + Seconds(latest) +
                                      " s; steps are played in time order");
        if (time >= latest) {
            latest = time;
            latestLine = lineNo;
        }
        auto point = [&](size_t at, Vec2& out) {
            return w.size() > at + 1 && Number(w[at], out.x) && Number(w[at + 1], out.y);
        };
        // Copies `s` to carry the line number along, which Advance and ReportUnplayed use in their
        // messages.
        auto pointer = [&](InputEventType type, double t, Vec2 p) {
            Step e = s;
            e.kind = Kind::Pointer;
            e.type = type;
            e.time = t;
            e.window = p;
            script.steps.push_back(e);
        };
        if (verb == "click") {
            Vec2 p;
            // Exactly two words that both read as numbers are a point; anything else is a name. A
            // widget called 10 20 can still be clicked by quoting it, as it then counts as one
            // word.
            if (w.size() == 4 && point(2, p)) {
                pointer(InputEventType::PointerMove, time, p);
                pointer(InputEventType::PointerDown, time, p);
                pointer(InputEventType::PointerUp, time, p);
                if (nl == text.size()) break;
                continue;
            }
            // Takes everything to the end of the line, so a name with blanks works without quotes.
            const std::string_view name = Rest(line, w, 2);
            if (name.empty()) return fail("click needs a widget name or x y");
            s.kind = Kind::ClickWidget;
            s.text = std::string(name);
            script.steps.push_back(s);
        } else if (verb == "down" || verb == "up" || verb == "move") {
            Vec2 p;
            if (w.size() != 4 || !point(2, p)) return fail(std::string(verb) + " needs x y");
            pointer(verb == "down" ? InputEventType::PointerDown
                    : verb == "up" ? InputEventType::PointerUp
                                   : InputEventType::PointerMove,
                    time, p);
        } else if (verb == "drag") {
            Vec2 a, b;
            double duration = 0.25;
            // The duration is capped at 600 s, which bounds the moves below at 36000 for one line;
            // the negated test refuses NaN as well.
            if ((w.size() != 6 && w.size() != 7) || !point(2, a) || !point(4, b) ||
                (w.size() == 7 && (!Number(w[6], duration) || !(duration > 0) || duration > 600)))
                return fail("drag needs x1 y1 x2 y2 and, if given, a duration above 0 seconds");
            pointer(InputEventType::PointerMove, time, a);
            pointer(InputEventType::PointerDown, time, a);
            // Rounded to whole frames: 0.25 s gives 15 moves, 1/60 s apart. A drag of 0.001 s
            // would round to 0, so it gets one move, which also keeps the division below from
            // being by zero.
            const int moves = std::max(1, static_cast<int>(duration / kFrame + 0.5));
            for (int i = 1; i <= moves; ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(moves);
                // At i == moves the fraction is exactly 1, so the last move is at `b` when the
                // duration ends, ahead of the release one frame later.
                pointer(InputEventType::PointerMove, time + duration * f, a + (b - a) * f);
            }
            pointer(InputEventType::PointerUp, time + duration + kFrame, b);
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (w.size() != 3) return fail(std::string(verb) + " needs one key name");
            s.key = KeyFromName(w[2]);
            if (s.key == KeyCode::None)
                return fail("unknown key '" + std::string(w[2]) + "' (the names: " + KeyNameList() +
                            ")");
            s.kind = Kind::Key;
            s.type = verb == "keyup" ? InputEventType::KeyUp : InputEventType::KeyDown;
            script.steps.push_back(s);
            // The release is the same step with its type and time changed, so both halves keep one
            // line number.
            if (verb == "key") {
                s.type = InputEventType::KeyUp;
                s.time = time + kFrame;
                script.steps.push_back(s);
            }
        } else if (verb == "screenshot") {
            const std::string_view file = Rest(line, w, 2);
            // A quoted file name with blanks is one word and passes; a pair of quotes with nothing
            // between them leaves an empty name and fails.
            if (file.empty() || (w.size() != 3)) return fail("screenshot needs one file name");
            s.kind = Kind::Screenshot;
            s.text = std::string(file);
            script.steps.push_back(s);
        } else if (verb == "quit") {
            if (w.size() != 2) return fail("quit takes nothing more");
            s.kind = Kind::Quit;
            script.steps.push_back(s);
        } else {
            return fail("unknown step '" + std::string(verb) +
                        "' (click, down, up, move, drag, key, keydown, keyup, screenshot, quit)");
        }
        if (nl == text.size()) break;
    }
    // Needed even for a script written in order, because drags and keys add later steps: a key at
    // 1 s releases at about 1.017 s, after a click written below it for 1.01 s. It has to be
    // stable, since the move, down and up of a click at a point share one time.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::string text, why;
    switch (ReadWholeFile(path, text, why, kMaxFileBytes)) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            error = "cannot read '" + path + "': there is no such file";
            return std::nullopt;
        case ReadStatus::NotRegular:
            error = "cannot read '" + path + "': it is not a regular file";
            return std::nullopt;
        case ReadStatus::TooLarge:
            error = "cannot read '" + path + "': it is larger than " +
                    std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB, too large for a script";
            return std::nullopt;
        default:
            error = "cannot read '" + path + "': " + why;
            return std::nullopt;
    }
    auto script = Parse(text, why);
    if (!script) error = path + ": " + why;
    return script;
}

std::optional<Vec2> ScreenPointOf(Engine& engine, std::string_view objectName) {
    SceneObject* o = engine.Find(objectName);
    if (!o || !o->ActiveInHierarchy()) return std::nullopt;
    // A RectTransform decides the point by itself; the camera is asked only for objects without
    // one.
    if (const auto* rect = o->GetComponent<RectTransform>()) return rect->WorldRect().Center();
    if (Camera* camera = Camera::Main(engine)) {
        const Vec3 s = camera->WorldToScreenPoint(o->GetTransform().Position());
        // A depth of zero or less is not in front of the camera, so there is no point to click.
        if (s.z > 0) return Vec2{s.x, s.y};
    }
    return std::nullopt;
}

std::string CoveringWidget(Engine& engine, const SceneObject& object, Vec2 screen) {
    const UiSystem* ui = engine.FindSystem<UiSystem>();
    const Graphic* top = ui ? ui->Raycast(screen) : nullptr;
    // Without a UI system, or with no raycast target at the point, nothing counts as covering.
    if (!top) return {};
    const Transform& hit = top->GetObject().GetTransform();
    const Transform& target = object.GetTransform();
    // A hit elsewhere in the same branch still belongs to the object, such as a label lying on the
    // button that is its parent.
    if (hit.IsChildOf(target) || target.IsChildOf(hit)) return {};
    return top->GetObject().Name();
}

namespace {

// Edits from `a` to `b`, letters compared without case.
size_t Distance(std::string_view a, std::string_view b) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char outside
    // ASCII can have.
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // The Levenshtein table kept as one row: after round i, row[j] is the distance from the first
    // i letters of `a` to the first j of `b`. "Shp" against "shop" ends at 1, one insertion with
    // case ignored.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the value up and to the left, which writing row[j] would otherwise have destroyed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Walks the whole subtree without looking at whether objects are active; the set folds repeated
// names into one.
void Names(const Transform& t, std::set<std::string>& out) {
    out.insert(t.GetObject().Name());
    for (const Transform* child : t.Children())
        Names(*child, out);
}

// The names in the scene nearest to `name`, at most three, quoted: "'ShopButton', 'Shop'";
// nullopt when some object, active or not, has that very name.
std::optional<std::string> NearestNames(Engine& engine, std::string_view name) {
    std::set<std::string> names;
    for (SceneObject* root : engine.RootObjects())
        Names(root->GetTransform(), names);
    // An exact match, case included. Reachable then reports the object as not on screen rather
    // than as missing.
    if (names.count(std::string(name))) return std::nullopt;
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const std::string& n : names)
        ranked.emplace_back(Distance(name, n), n);
    // Pairs compare by distance first and by name second, so ties come out in a fixed order.
    std::sort(ranked.begin(), ranked.end());
    std::string out;
    for (size_t i = 0; i < ranked.size() && i < 3; ++i)
        out += (out.empty() ? "'" : ", '") + ranked[i].second + "'";
    return out;
}

}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {
    // Reads script_, since the parameter has been moved from by now.
    for (const std::string& warning : script_.warnings)
        Log::Warning(warning);
}

std::optional<Vec2> ScriptPlayer::Reachable(const InputScript::Step& s, Engine& engine,
                                            std::string& why) const {
    SceneObject* o = engine.Find(s.text);
    if (!o) {
        if (const std::optional<std::string> nearest = NearestNames(engine, s.text)) {
            why = "no object in the scene is named '" + s.text + "'" +
                  (nearest->empty() ? "" : " (the nearest names: " + *nearest + ")");
            return std::nullopt;
        }
    }
    const std::optional<Vec2> at = o ? ScreenPointOf(engine, s.text) : std::nullopt;
    if (!at) {
        why = "'" + s.text + "' is not on screen to click (it or a parent is inactive)";
        return std::nullopt;
    }
    // `o` cannot be null here, because a point is only obtained when the object was found. The
    // screen edges and covering widgets are checked for UI objects alone.
    if (o->GetComponent<RectTransform>()) {
        const Vec2 size = engine.System<Screen>().Size();
        if (at->x < 0 || at->y < 0 || at->x > size.x || at->y > size.y) {
            why = "'" + s.text + "' is off the screen";
            return std::nullopt;
        }
        if (std::string over = CoveringWidget(engine, *o, *at); !over.empty()) {
            why = "'" + s.text + "' is covered by '" + over + "'";
            return std::nullopt;
        }
    }
    // An unset std::function throws when called, so a player without a front cover skips this
    // test. It applies to UI and scene objects alike.
    if (cover_) {
        if (std::string over = cover_(*at); !over.empty()) {
            why = "'" + s.text + "' is under " + over;
            return std::nullopt;
        }
    }
    return at;
}

void ScriptPlayer::Advance(double now, Engine& engine, const ScreenMapping& map,
                           std::vector<InputEvent>& events, std::vector<std::string>& screenshots) {
    // A little slack so that a step at a frame's own time lands in that frame.
    while (next_ < script_.steps.size() && script_.steps[next_].time <= now + 1e-6) {
        const InputScript::Step& s = script_.steps[next_];
        InputEvent e;
        switch (s.kind) {
            case InputScript::Kind::Pointer:
                e.type = s.type;
                // Converted when the step is played, with the mapping of this call, so a window
                // resized during the session is accounted for.
                e.position = map.WindowToUi(s.window);
                events.push_back(e);
                break;
            case InputScript::Kind::ClickWidget: {
                std::string why;
                // Tried afresh on each call while the click waits, because the return below leaves
                // next_ in place. A click due at 5 s is given up at 7 s, and the overdue steps
                // behind it then go out in that same call if they can.
                const std::optional<Vec2> at = Reachable(s, engine, why);
                if (!at) {
                    // The steps behind it wait with it.
                    if (now - s.time < kClickWaitSeconds - 1e-6) return;
                    Log::Error("script line " + std::to_string(s.line) + ": " + why + " (waited " +
                               Seconds(kClickWaitSeconds) + " s); the click is not played");
                    ++failures_;
                    break;
                }
                // Already in UI pixels, so it does not go through the mapping as window points do.
                e.position = *at;
                for (InputEventType type :
                     {InputEventType::PointerMove, InputEventType::PointerDown,
                      InputEventType::PointerUp}) {
                    e.type = type;
                    events.push_back(e);
                }
                break;
            }
            case InputScript::Kind::Key:
                e.type = s.type;
                e.key = s.key;
                events.push_back(e);
                break;
            case InputScript::Kind::Screenshot:
                screenshots.push_back(s.text);
                break;
            case InputScript::Kind::Quit:
                quit_ = true;
                break;
        }
        // Moves on before the quit check, so that after a quit the step at next_ - 1 is the quit
        // itself, as ReportUnplayed expects.
        ++next_;
        if (quit_) return;
    }
}

int ScriptPlayer::ReportUnplayed() const {
    if (Done()) return 0;
    // After a quit, the lines it cut short (a key's release, a drag's end) were played.
    std::set<int> begun;
    if (quit_)
        for (size_t i = 0; i < next_; ++i)
            begun.insert(script_.steps[i].line);
    std::set<int> left;  // a drag's or a key's steps share their line
    const InputScript::Step* first = nullptr;
    for (size_t i = next_; i < script_.steps.size(); ++i) {
        if (begun.count(script_.steps[i].line)) continue;
        left.insert(script_.steps[i].line);
        // The steps are sorted by time, so the first one met is also the earliest due.
        if (!first) first = &script_.steps[i];
    }
    if (!first) return 0;
    // Counts script lines, not steps: a default drag left over is 18 steps but adds 1.
    const int lines = static_cast<int>(left.size());
    const std::string ended = quit_ ? "the quit at line " +
                                          std::to_string(script_.steps[next_ - 1].line) +
                                          " ended the session"
                                    : "the session ended";
    Log::Error("script: " + ended + " before " + std::to_string(lines) +
               (lines == 1 ? " step" : " steps") + " (the first at line " +
               std::to_string(first->line) + ", due at " + Seconds(first->time) + " s)");
    return lines;
}

}  // namespace Platform
