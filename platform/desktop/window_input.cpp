/*
 * Turns SDL events into the program's own input events and queues events until they are polled.
 * TranslateEvent makes at most one event from each SDL event, using KeyFromSdl for keys.
 * PrimaryFinger keeps state of its own that TranslateEvent does not consult, so finger events must
 * pass Accept first if one finger is to hold the pointer. KeyFromName and KeyName share a table of
 * names, and each name KeyName gives is one KeyFromName takes back.
 */
#include "platform/desktop/window_input.h"

#include <SDL.h>

#include <array>
#include <cctype>

#include "platform/desktop/screen_mapping.h"

namespace Platform {

// Appends behind whatever `out` already holds, then empties the queue so that no event is
// delivered twice.
void WindowInput::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

namespace {

// Other buttons (the side buttons of a mouse, say) give nothing, so TranslateEvent drops their
// press and release alike.
std::optional<PointerButton> ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Left;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

// Touches and moves rely on the default button: a finger's down and up thus count as the left
// button.
InputEvent Pointer(InputEventType type, Vec2 ui, PointerButton button = PointerButton::Left) {
    InputEvent e;
    e.type = type;
    e.position = ui;
    e.button = button;
    return e;
}

// SDL reports a finger as a fraction of the window, the mouse in window units. Scaling gives
// WindowToUi the same units for both: x = 0.25 in a window 800 wide becomes 200.
Vec2 TouchToWindow(float x, float y, const ScreenMapping& map) {
    return {x * static_cast<float>(map.windowWidth), y * static_cast<float>(map.windowHeight)};
}

}  // namespace

bool PrimaryFinger::Accept(const SDL_Event& e) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION)
        return true;
    // Worked out before down_ changes, so that the pointer finger's own lift still matches and is
    // let through. A finger is known by its device and its id together.
    const bool same = down_ && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_;
    if (e.type == SDL_FINGERDOWN) {
        // A finger refused here stays refused after the first one lifts: its moves and its lift
        // match nothing while down_ is false. It has to touch down anew to become the pointer.
        if (down_) return false;
        down_ = true;
        touch_ = e.tfinger.touchId;
        finger_ = e.tfinger.fingerId;
        return true;
    }
    if (e.type == SDL_FINGERUP && same) down_ = false;
    return same;
}

std::optional<InputEvent> TranslateEvent(const SDL_Event& e, const ScreenMapping& map) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL marks the mouse events it makes from touches with this id; let through, one
            // touch would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            auto button = ButtonFromSdl(e.button.button);
            if (!button) return std::nullopt;
            const Vec2 ui =
                map.WindowToUi({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            return Pointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                         : InputEventType::PointerUp,
                           ui, *button);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return Pointer(
                InputEventType::PointerMove,
                map.WindowToUi({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vec2 ui = map.WindowToUi(TouchToWindow(e.tfinger.x, e.tfinger.y, map));
            const InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                        : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove;
            return Pointer(type, ui);
        }
        case SDL_WINDOWEVENT:
            // Already in UI pixels, so it skips WindowToUi: both coordinates lie below the origin
            // at the screen's corner.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                return Pointer(InputEventType::PointerMove, {-1, -1});
            return std::nullopt;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat while a key is held is not a new press, and is kept out of the frame's
            // event list too.
            if (e.key.repeat) return std::nullopt;
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) return std::nullopt;
            InputEvent k;
            k.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            k.key = key;
            return k;
        }
        default:
            return std::nullopt;
    }
}

KeyCode KeyFromSdl(int sym) {
    // Works because both SDL's letters and KeyCode's run in unbroken alphabetical order: SDLK_c is
    // 2 past SDLK_a, and A + 2 is C.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    // The same offset for the digit row. The keypad's digits have other SDL codes and end as None.
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

namespace {

// The keys with a word for a name; letters and digits are A ... Z and Alpha0 ... Alpha9.
constexpr std::array<std::pair<std::string_view, KeyCode>, 11> kNamedKeys = {{
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"LeftShift", KeyCode::LeftShift},
    {"LeftControl", KeyCode::LeftControl},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
}};

// Only read, never given back: KeyName does not search this table, so "Up" comes back as
// "UpArrow".
constexpr std::array<std::pair<std::string_view, KeyCode>, 4> kPlainArrows = {{
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
}};

// One string serves all letters: KeyName returns a one-character view into it, indexed by the
// distance from A.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::array<std::string_view, 10> kDigits = {
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
};

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    for (auto [n, k] : kNamedKeys)
        if (n == name) return k;
    for (auto [n, k] : kPlainArrows)
        if (n == name) return k;
    // Capitals only: "a" is no key name. The cast is needed because isupper is undefined for
    // negative char values.
    if (name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    // The length is tested first, so name[5] exists; "Alpha10" has seven characters and is
    // refused.
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    return KeyCode::None;
}

// The view points at constant text that lasts for the whole run, so callers may keep it.
std::string_view KeyName(KeyCode key) {
    for (auto [n, k] : kNamedKeys)
        if (k == key) return n;
    const int i = static_cast<int>(key);
    // For C the offset is 2, which picks the third letter of kLetters.
    if (i >= static_cast<int>(KeyCode::A) && i <= static_cast<int>(KeyCode::Z))
        return kLetters.substr(static_cast<size_t>(i - static_cast<int>(KeyCode::A)), 1);
    if (i >= static_cast<int>(KeyCode::Alpha0) && i <= static_cast<int>(KeyCode::Alpha9))
        return kDigits[static_cast<size_t>(i - static_cast<int>(KeyCode::Alpha0))];
    // Reached for None and for Count, which stand outside both ranges.
    return {};
}

// Each table name brings its own trailing comma, so the closing ranges follow on directly.
std::string KeyNameList() {
    std::string list;
    for (auto [n, k] : kNamedKeys)
        list += std::string(n) + ", ";
    for (auto [n, k] : kPlainArrows)
        list += std::string(n) + ", ";
    return list + "A ... Z, Alpha0 ... Alpha9";
}

}  // namespace Platform
