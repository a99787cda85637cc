#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

union SDL_Event;

namespace Platform {

struct ScreenMapping;

/// The desktop build's input source: the events the front end queued since the last poll,
/// from the window (mouse and touch as the pointer, the keyboard) or from a script.
class WindowInput : public InputSource {
public:
    void Push(const InputEvent& e) { queued_.push_back(e); }
    void Clear() { queued_.clear(); }
    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> queued_;
};

/// Keeps the pointer to one finger: the first finger down is the pointer until it lifts, and
/// every other finger meanwhile is ignored (a second finger neither presses nor moves it).
class PrimaryFinger {
public:
    /// Whether the event is for the game: any event but a finger's, and the pointer finger's.
    bool Accept(const SDL_Event& e);

private:
    bool down_ = false;
    int64_t touch_ = 0, finger_ = 0;
};

/// The game's event for a window event, in UI pixels; none for events the game does not see.
/// The primary touch is the left button; mouse events SDL makes up from touches are dropped
/// (the touch itself is reported). The pointer leaving the window moves it off the screen, so
/// widgets under it get their exit.
std::optional<InputEvent> TranslateEvent(const SDL_Event& e, const ScreenMapping& map);

/// The key code of an SDL key, or KeyCode::None.
KeyCode KeyFromSdl(int sdlKeycode);
/// The key code named as in KeyCode ("Escape", "Space", "A", "Alpha1", "UpArrow") or by its
/// plain name ("Up", "Down", "Left", "Right"), or KeyCode::None.
KeyCode KeyFromName(std::string_view name);
/// The KeyCode name of a key ("UpArrow"), empty for None.
std::string_view KeyName(KeyCode key);
/// Every key name KeyFromName takes, comma-separated, for messages and the usage text.
std::string KeyNameList();

}  // namespace Platform
