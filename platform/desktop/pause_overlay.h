#pragma once

#include "platform/desktop/overlay.h"

namespace Platform {

/// The front end's pause: Escape stops the game's clock and dims the picture under a card in
/// the game's style with a resume button; Escape again (or a tap anywhere) resumes. While it
/// shows, the game gets no input.
class PauseOverlay : public Overlay {
public:
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    bool Active() const override { return paused_; }
    bool TakeInput(const InputEvent& event) override;
    std::string CoverAt(Vec2) const override { return paused_ ? "the pause" : ""; }
    void Draw(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) override;

private:
    bool paused_ = false;
};

}  // namespace Platform
