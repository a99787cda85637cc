/*
 * Tests the frame rate window by running frames of fixed length and reading back the GUI commands
 * of the last pass. The display keeps ten samples of frame time, recomputes its figures from them
 * every 0.5 s of game time and draws them as labels above a toggle. Some tests write the samples
 * or the average directly and call the calculations without a frame. Others stop game time, hide
 * the window or click its toggle through scripted input.
 */
#include "framework/components/debug/debug_fps_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/singletons/reset_for_tests.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/ui/gui_system.h"

namespace {

using namespace Platform;
using Vorn::DebugTool::DebugFPSDisplay;
using Strings = std::vector<std::string>;

/// Frames of 0.02 s (50 a second) on the default 1080 x 1920 screen.
class FpsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { Vorn::ResetFrameworkForTests(); }
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    /// What the window showed in the last pass: its labels and toggles, in order.
    Strings Shown() const {
        Strings out;
        // Matches on the window's id as well, so that commands drawn by others or outside the
        // window do not count.
        for (const GuiCommand& c : gui.Commands())
            if (c.inWindow && c.windowId == 201 &&
                (c.type == GuiCommandType::Label || c.type == GuiCommandType::Toggle))
                out.push_back(c.text);
        return out;
    }

    Engine engine{EngineConfig{.frameLength = 0.02f}};
    InputSystem& input = engine.System<InputSystem>();
    GuiSystem& gui = engine.System<GuiSystem>();
    DebugFPSDisplay& display = engine.CreateObject("FPS").AddComponent<DebugFPSDisplay>();
};

TEST_F(FpsDisplayTest, TheFirstValuesComeFromTheTenStartingSamples) {
    // Ten samples of a full second make the first figures 1 frame a second and 1000 ms.
    EXPECT_EQ(display.deltaTimes, std::vector<float>(10, 1.0f));
    // The window is 120 wide and ends at the right edge: 1080 - 120 = 960.
    EXPECT_EQ(display.windowRect, Rect(960, 0, 120, 100));  // the top-right corner
    engine.RunFrame();
    ASSERT_FALSE(gui.Commands().empty());
    // The opening of the window is the first command of the pass, so index 1 below is the first
    // item drawn in it.
    const GuiCommand& window = gui.Commands()[0];
    EXPECT_EQ(window.type, GuiCommandType::BeginWindow);
    EXPECT_EQ(window.windowId, 201);
    EXPECT_EQ(window.text, "FPS Display");
    EXPECT_EQ(Shown(), (Strings{"FPS:1 +/-0", "Time:1000ms", "Is Visible"}));
    EXPECT_EQ(gui.Commands()[1].fontSize, 70);

    // Together with the first frame this makes 24 frames, or 0.48 s. The samples are all 0.02 s by
    // now, but the text still shows the old figures.
    engine.RunFrames(23);  // the next recomputation is due at 0.5 s
    EXPECT_EQ(Shown()[0], "FPS:1 +/-0");
    engine.RunFrame();
    EXPECT_EQ(Shown(), (Strings{"FPS:50 +/-0", "Time:20ms", "Is Visible"}));
}

TEST_F(FpsDisplayTest, TheTimeLineShowsAtMostTwoDecimalsWithoutTrailingZeros) {
    // 1000 / 60 = 16.666 is rounded to 16.67, and a value below one is written without its leading
    // zero, as in .5 for 2000 frames a second.
    const struct {
        int fps;
        const char* text;
    } cases[] = {{60, "Time:16.67ms"},
                 {50, "Time:20ms"},
                 {2000, "Time:.5ms"},
                 {1, "Time:1000ms"},
                 {3, "Time:333.33ms"}};
    for (const auto& c : cases) {
        display.averageFPS = c.fps;
        EXPECT_EQ(display.TimeText(), c.text);
    }
}

TEST_F(FpsDisplayTest, AverageAndVariationFollowTheSamples) {
    // The average is 1 over the mean sample. Nine samples of 0.02 and one of 0.04 have a mean of
    // 0.022, which gives 45.45 and is cut to 45. The variation is the largest distance of a
    // sample's rate from it: 0.04 s is a rate of 25, which is 20 away. Samples of no time have no
    // rate and are left out of the variation, so the last case compares 100 with 10.
    const struct {
        std::vector<float> samples;
        int average, variation;
    } cases[] = {
        {std::vector<float>(10, 1.0f / 60), 60, 1},  // 1/(1/60) reads 59.99999 as a float
        {{0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.04f}, 45, 20},
        {std::vector<float>(10, 0.0f), 0, 0},  // after a pause: no time, no rate
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1f}, 100, 90},
    };
    for (const auto& c : cases) {
        display.deltaTimes = c.samples;
        EXPECT_EQ(display.GetAverageFPS(), c.average);
        EXPECT_EQ(display.GetFPSVariation(), c.variation);
    }
}

TEST_F(FpsDisplayTest, HiddenItNeitherSamplesNorRecomputes) {
    engine.RunFrames(30);
    display.Visible = false;
    const auto samples = display.deltaTimes;
    // A marker no sample would give: a recomputation would replace it with 50.
    display.averageFPS = 7;
    // 60 frames are 1.2 s, time enough for two recomputations if the hidden display still made
    // them.
    engine.RunFrames(60);
    EXPECT_EQ(display.deltaTimes, samples);
    EXPECT_EQ(display.averageFPS, 7);
    EXPECT_TRUE(gui.Commands().empty());
}

TEST_F(FpsDisplayTest, AtTimeScaleZeroSamplesAreOfNoTimeAndTheScheduleStands) {
    engine.RunFrames(24);  // 0.48 s: the next recomputation is due at 0.5 s
    engine.GetTime().SetTimeScale(0);
    display.averageFPS = 7;
    // Ten frames are enough to replace the old samples with zeros. Game time stays at 0.48 s, so
    // the recomputation due at 0.5 s does not come.
    engine.RunFrames(60);
    EXPECT_EQ(display.averageFPS, 7);
    EXPECT_EQ(display.deltaTimes, std::vector<float>(10, 0.0f));
    engine.GetTime().SetTimeScale(1);
    engine.RunFrame();  // due again, before this frame's sample: every sample is of no time
    EXPECT_EQ(display.averageFPS, 0);
    // An average of 0 makes the frame time 1000 / 0, and the text shows that as Infinity.
    EXPECT_EQ(Shown()[1], "Time:Infinityms");
}

TEST_F(FpsDisplayTest, UntickingTheToggleHidesTheWindowForGood) {
    engine.RunFrame();
    // Grown to hold its two tall lines and the toggle.
    EXPECT_GT(display.windowRect.height, 2 * GuiSystem::LineHeight(70) + GuiSystem::kToggleHeight);
    // The window has grown in the first pass; the toggle's place is read from a pass drawn after
    // that.
    engine.RunFrame();
    Rect toggle;
    for (const GuiCommand& c : gui.Commands())
        if (c.type == GuiCommandType::Toggle) toggle = c.rect;
    // Command rectangles are in GUI coordinates and the scripted mouse takes screen coordinates.
    // The click is handled in the next frame.
    input.Script().Click(gui.ToScreen(toggle.Center()));
    engine.RunFrame();
    EXPECT_FALSE(display.Visible);
    EXPECT_EQ(display.windowRect.height, 100);  // a change in the pass resets the height
    // The pass that took the click had already drawn the window, so the commands are empty one
    // frame later.
    engine.RunFrame();
    EXPECT_TRUE(gui.Commands().empty());
}

}  // namespace
