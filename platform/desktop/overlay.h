#pragma once

#include <string>

#include "platform/core/vec.h"
#include "platform/input/input_event.h"

struct ImDrawList;

namespace Platform {

struct ScreenMapping;
class UiPainter;

/// Something the front end lays over the game, such as the pause screen or a full-screen ad
/// with its countdown and close button. Overlays are drawn after the game's UI, in the order
/// they were added, and see every input event before the game: one that takes an event keeps
/// it from the game (and from later overlays).
class Overlay {
public:
    virtual ~Overlay() = default;
    /// Showing now; hidden overlays neither draw nor take input.
    virtual bool Active() const = 0;
    /// An event in UI pixels; true takes it. By default a showing overlay takes everything.
    virtual bool TakeInput(const InputEvent& /*event*/) { return Active(); }
    /// Hides the whole game (a full-screen ad): it stays in front, and the pause waits for it.
    virtual bool CoversTheGame() const { return false; }
    /// What of the overlay takes a press at a UI point, named for a log line ("the pause");
    /// empty when a press there reaches the game.
    virtual std::string CoverAt(Vec2 /*ui*/) const { return {}; }
    /// Once a frame, with the unscaled seconds since the last (countdowns run on real time).
    virtual void Update(double /*unscaledSeconds*/) {}
    virtual void Draw(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) = 0;
};

}  // namespace Platform
