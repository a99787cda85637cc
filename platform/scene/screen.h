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

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace Platform
