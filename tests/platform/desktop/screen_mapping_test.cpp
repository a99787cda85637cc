#include "platform/desktop/screen_mapping.h"

#include <gtest/gtest.h>

namespace {

using Platform::ScreenMapping;
using Platform::Vec2;

TEST(ScreenMappingTest, TheReferenceLayoutFitsEveryWindow) {
    struct Case {
        int w, h, pw, ph;
        int uiW, uiH;
        float perUi;
    };
    const Case cases[] = {
        {540, 960, 540, 960, 1080, 1920, 0.5f},    // the default window: half the phone
        {1080, 1920, 1080, 1920, 1080, 1920, 1},   // the phone itself
        {540, 960, 1080, 1920, 1080, 1920, 1},     // a high-density display
        {1000, 960, 1000, 960, 2000, 1920, 0.5f},  // wider: more screen on the sides
        {540, 1200, 540, 1200, 1080, 2400, 0.5f},  // taller: more at top and bottom
    };
    for (const Case& c : cases) {
        const ScreenMapping m = ScreenMapping::For(c.w, c.h, c.pw, c.ph);
        EXPECT_EQ(m.uiWidth, c.uiW);
        EXPECT_EQ(m.uiHeight, c.uiH);
        EXPECT_FLOAT_EQ(m.pixelsPerUi, c.perUi);
    }
}

TEST(ScreenMappingTest, WindowPointsFlipIntoUiPixelsAndBack) {
    const ScreenMapping m = ScreenMapping::For(540, 960, 1080, 1920);
    const Vec2 ui = m.WindowToUi({10, 20});  // top-left of the window, y down
    EXPECT_FLOAT_EQ(ui.x, 20);
    EXPECT_FLOAT_EQ(ui.y, 1920 - 40);
    const Vec2 pixel = m.UiToPixel(ui);
    EXPECT_FLOAT_EQ(pixel.x, 20);
    EXPECT_FLOAT_EQ(pixel.y, 40);
    EXPECT_FLOAT_EQ(m.PixelToUi(pixel).y, ui.y);
}

TEST(ScreenMappingTest, AnEmptyWindowStillMapsFinitely) {
    const ScreenMapping m = ScreenMapping::For(0, 0, 0, 0);
    EXPECT_GT(m.pixelsPerUi, 0);
    EXPECT_GE(m.uiWidth, 1);
    EXPECT_GE(m.uiHeight, 1);
}

}  // namespace
