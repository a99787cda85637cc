#pragma once

#include "platform/core/vec.h"
#include "platform/scene/engine_system.h"

namespace Platform {

class Engine;

/// The size of the screen in pixels, origin at the bottom-left. Headless it is a phone held
/// upright, 1080 x 1920; the desktop front end sets its window's size. Obtained with
/// `engine.System<Screen>()`.
class Screen : public EngineSystem {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit Screen(Engine&) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Both sides must be positive; otherwise an error is logged and the size is kept.
    void SetSize(int width, int height);

    /// Whether a renderer draws the frames: the desktop front end attaches one; headless
    /// (the simulator, tests) nothing does. Work that only shapes the picture, such as a
    /// camera's framing, is skipped while nobody would see it.
    bool RendererAttached() const { return rendererAttached_; }
    void SetRendererAttached(bool attached) { rendererAttached_ = attached; }
    /// Code whose own behaviour reads where a camera looks (an off-screen pointer projects its
    /// target) holds the view for as long as it lives, so cameras keep moving with nothing
    /// drawn. Every HoldView is matched by one ReleaseView.
    void HoldView() { ++viewHolders_; }
    void ReleaseView() {
        if (viewHolders_ > 0) --viewHolders_;
    }
    /// Whether anything sees or reads the cameras' views: a renderer or a holder.
    bool ViewWanted() const { return rendererAttached_ || viewHolders_ > 0; }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool rendererAttached_ = false;
    int viewHolders_ = 0;
};

}  // namespace Platform
