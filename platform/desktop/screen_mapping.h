#pragma once

#include "platform/core/vec.h"

namespace Platform {

/// How the window shows the game's screen. The UI is laid out for a phone held upright,
/// 1080 x 1920 UI pixels; the window shows it scaled so that this reference fits, and the
/// engine's Screen gets the window's shape in UI pixels (at least the reference on each side),
/// so cameras follow the window's aspect and widgets anchored to an edge stay on it.
///
/// Three spaces: window points (SDL's mouse and touch, origin top-left, y down), drawable pixels
/// (the GL framebuffer, origin top-left for the UI drawing, y down) and UI pixels (the engine's
/// screen points, origin bottom-left, y up).
struct ScreenMapping {
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int windowWidth = 540, windowHeight = 960;  // points
    int pixelWidth = 540, pixelHeight = 960;    // drawable pixels
    int uiWidth = 1080, uiHeight = 1920;        // the engine's Screen
    float pixelsPerUi = 0.5f;

    /// The mapping for a window of that many points and drawable pixels (each at least 1).
    static ScreenMapping For(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    /// A window point (top-left origin) as a UI point (bottom-left origin).
    Vec2 WindowToUi(Vec2 window) const;
    /// A UI point as a drawable pixel (top-left origin).
    Vec2 UiToPixel(Vec2 ui) const;
    /// A point of the immediate-mode GUI (UI pixels, top-left origin) as a drawable pixel.
    Vec2 GuiToPixel(Vec2 gui) const { return gui * pixelsPerUi; }
    /// A drawable pixel (top-left origin) as a UI point.
    Vec2 PixelToUi(Vec2 pixel) const;
};

}  // namespace Platform
