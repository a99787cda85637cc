#pragma once

#include <vector>

#include "platform/input/input_event.h"

namespace Platform {

/// Where input comes from: the scripted source in headless runs and tests, the window's events
/// in the desktop build. The input system polls it once per frame, in its input phase.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events that arrived since the last poll to `out`, oldest first. Pointer
    /// positions in screen pixels, origin bottom-left, y up (a windowed source flips y).
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Platform
