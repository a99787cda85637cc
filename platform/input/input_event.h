#pragma once

#include "platform/core/vec.h"
#include "platform/input/key_code.h"

namespace Platform {

enum class InputEventType { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };

/// One raw input event as a source reports it. Pointer positions are screen pixels with the
/// origin at the bottom-left corner and y up; a down or up also moves the pointer there.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;                               // pointer events only
    PointerButton button = PointerButton::Left;  // PointerDown and PointerUp only
    KeyCode key = KeyCode::None;                 // KeyDown and KeyUp only

    bool IsPointer() const {
        return type == InputEventType::PointerDown || type == InputEventType::PointerUp ||
               type == InputEventType::PointerMove;
    }
};

}  // namespace Platform
