#pragma once

#include <deque>
#include <vector>

#include "platform/input/input_source.h"

namespace Platform {

/// Input for headless runs and tests: events queued frame by frame on a timeline. Calls add to
/// the frame under the cursor, which starts at the next frame to be polled; Then(n) moves the
/// cursor n frames on. Each poll delivers one frame and moves the timeline (and the cursor,
/// never before the next frame) one frame closer.
///
///   input.PointerDown({100, 200}).Then().PointerMove({130, 200}).Then().PointerUp({130, 200});
class ScriptedInput : public InputSource {
public:
    ScriptedInput& PointerDown(Vec2 position, PointerButton button = PointerButton::Left);
    ScriptedInput& PointerUp(Vec2 position, PointerButton button = PointerButton::Left);
    ScriptedInput& PointerMove(Vec2 position);
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    /// A tap: down and up at `position` within one frame.
    ScriptedInput& Click(Vec2 position, PointerButton button = PointerButton::Left);
    /// Down at `from` under the cursor, then one move per frame in `moves` equal steps to `to`,
    /// then up at `to` in the frame after the last move. Leaves the cursor on the up's frame.
    ScriptedInput& Drag(Vec2 from, Vec2 to, int moves);
    /// Moves the cursor `frames` frames on (at least 0).
    ScriptedInput& Then(int frames = 1);

    /// Frames still holding events, counted from the next poll.
    int PendingFrames() const { return static_cast<int>(frames_.size()); }
    void Clear();

    void Poll(std::vector<InputEvent>& out) override;

private:
    ScriptedInput& Add(InputEvent e);

    std::deque<std::vector<InputEvent>> frames_;
    int cursor_ = 0;
};

}  // namespace Platform
