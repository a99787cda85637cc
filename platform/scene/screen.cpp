/*
 * Replaces the stored screen size as a pair, so one bad side, as in 0 x 1920, leaves both
 * unchanged.
 */
#include "platform/scene/screen.h"

#include <string>

#include "platform/core/log.h"

namespace Platform {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size must be positive, got " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace Platform
