/*
 * Fits the reference UI screen into the window with one uniform scale, then converts points
 * between window, drawable and UI space from the sizes stored at that moment, so a resized window
 * needs a new mapping.
 */
#include "platform/desktop/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace Platform {

ScreenMapping ScreenMapping::For(int windowWidth, int windowHeight, int pixelWidth,
                                 int pixelHeight) {
    ScreenMapping m;
    // Sizes are raised to 1 because all four end up in divisors, directly or through the scale.
    m.windowWidth = std::max(1, windowWidth);
    m.windowHeight = std::max(1, windowHeight);
    m.pixelWidth = std::max(1, pixelWidth);
    m.pixelHeight = std::max(1, pixelHeight);
    // The tighter side sets the scale and the other gains UI pixels: 1080 x 1080 drawable pixels
    // give min(1, 0.5625), hence a 1920 x 1920 UI.
    m.pixelsPerUi = std::min(static_cast<float>(m.pixelWidth) / kReferenceWidth,
                             static_cast<float>(m.pixelHeight) / kReferenceHeight);
    m.uiWidth = std::max(1, static_cast<int>(std::lround(m.pixelWidth / m.pixelsPerUi)));
    m.uiHeight = std::max(1, static_cast<int>(std::lround(m.pixelHeight / m.pixelsPerUi)));
    return m;
}

Vec2 ScreenMapping::WindowToUi(Vec2 window) const {
    const Vec2 pixel{window.x * static_cast<float>(pixelWidth) / static_cast<float>(windowWidth),
                     window.y * static_cast<float>(pixelHeight) / static_cast<float>(windowHeight)};
    return PixelToUi(pixel);
}

Vec2 ScreenMapping::UiToPixel(Vec2 ui) const {
    return {ui.x * pixelsPerUi, (static_cast<float>(uiHeight) - ui.y) * pixelsPerUi};
}

Vec2 ScreenMapping::PixelToUi(Vec2 pixel) const {
    return {pixel.x / pixelsPerUi, static_cast<float>(uiHeight) - pixel.y / pixelsPerUi};
}

}  // namespace Platform
