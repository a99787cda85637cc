/*
 * Drives the immediate-mode GUI through a real engine and a scripted pointer, then checks the
 * recorded commands and the state that the components keep. Components make their GUI calls from
 * OnGUI, and Commands() holds what the latest pass recorded. The pointer tests take a rectangle
 * from those commands, turn it into a screen point and queue script steps for the frames that
 * follow. GUI rectangles count y downwards from the top, while screen points count it upwards from
 * the bottom.
 */
#include "platform/ui/gui_system.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// A debug window in the manner of the frame-rate display: a label, a toggle, a changed test
// that resizes the window, dragging by the title.
class DebugPanel : public Component {
public:
    int id = 7;
    Rect windowRect{800, 0, 120, 100};
    bool visible = true;
    int changes = 0;

protected:
    void OnGUI() override {
        auto& gui = GetEngine().System<GuiSystem>();
        // The stored rectangle goes in and Window's result replaces it, so a dragged position
        // lasts into the next frame only through this assignment.
        windowRect = gui.Window(
            id, windowRect, [this](int) { Content(); }, "Debug");
    }

private:
    void Content() {
        auto& gui = GetEngine().System<GuiSystem>();
        gui.Label("FPS:60", GuiStyle{.fontSize = 20});
        // The toggle is handed its state and returns it, flipped once a click completes; storing
        // the result is what keeps the flip.
        visible = gui.Toggle(visible, "Is Visible");
        // Asked after the toggle and in the same pass, because the flag does not carry over to the
        // next one.
        if (gui.Changed()) {
            ++changes;
            windowRect.height = 150;  // outlives the assignment of Window's result
        }
        // The zone is relative to the window, so it starts at (0, 0) wherever the window stands.
        // It covers the title strip alone, which is why a drag from the content moves nothing.
        gui.DragWindow(Rect(0, 0, windowRect.width, GuiSystem::kTitleHeight));
    }
};

class GuiSystemTest : public ::testing::Test {
protected:
    // Must stay the first member: the two references below are taken from it during
    // initialisation, which follows declaration order.
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    InputSystem& input = engine.System<InputSystem>();
    GuiSystem& gui = engine.System<GuiSystem>();

    GuiSystemTest() { input.SetScreenSize({1000, 800}); }

    DebugPanel& Panel(int id, Rect rect) {
        return engine.CreateObject("Panel").AddComponentWith<DebugPanel>([&](DebugPanel& p) {
            p.id = id;
            p.windowRect = rect;
        });
    }
    // Returns the first match in recorded order. The result refers into the recorded list, so use
    // it before another frame runs. A miss fails the test without stopping it, and the static
    // command gives the reference something that outlives the call.
    const GuiCommand& Find(GuiCommandType type, int window) const {
        for (const GuiCommand& c : gui.Commands())
            if (c.type == type && c.windowId == window) return c;
        ADD_FAILURE() << "no such command";
        static GuiCommand none;
        return none;
    }
    // The centre of a recorded rectangle, as a screen point for the scripted pointer.
    Vec2 ScreenCentre(const Rect& r) const { return gui.ToScreen(r.Center()); }
};

TEST_F(GuiSystemTest, AWindowRecordsItsTitleLabelAndToggle) {
    Panel(7, {800, 0, 120, 100});
    engine.CreateObject("Off").AddComponent<DebugPanel>().SetEnabled(false);
    engine.RunFrames(2);  // the first frame runs Start; OnGUI needs a started component

    const auto& cmds = gui.Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].type, GuiCommandType::BeginWindow);
    EXPECT_EQ(cmds[0].windowId, 7);
    EXPECT_EQ(cmds[0].rect, Rect(800, 0, 120, 100));
    EXPECT_EQ(cmds[0].text, "Debug");
    EXPECT_EQ(cmds[1].type, GuiCommandType::Label);
    EXPECT_EQ(cmds[1].text, "FPS:60");
    EXPECT_EQ(cmds[1].fontSize, 20);
    // x is 800 + 4 of padding, and the width is 120 - 2 * 4 = 112.
    EXPECT_EQ(cmds[1].rect, Rect(804, 22, 112, 24));  // under the title, inside the padding
    EXPECT_EQ(cmds[2].type, GuiCommandType::Toggle);
    EXPECT_EQ(cmds[2].text, "Is Visible");
    EXPECT_TRUE(cmds[2].on);
    // Below the label: 22 + 24 + a gap of 2 = 48.
    EXPECT_EQ(cmds[2].rect, Rect(804, 48, 112, 18));
    EXPECT_EQ(cmds[3].type, GuiCommandType::EndWindow);
}

TEST_F(GuiSystemTest, ClickingTheToggleFlipsItAndMarksThePassChanged) {
    DebugPanel& panel = Panel(7, {800, 0, 120, 100});
    engine.RunFrames(2);
    // The toggle's GUI centre (860, 57) becomes (860, 743) on the 800 high screen.
    Vec2 toggle = ScreenCentre(Find(GuiCommandType::Toggle, 7).rect);

    // Then() puts the release into the next frame, so the state between press and release can be
    // checked.
    input.Script().PointerDown(toggle).Then().PointerUp(toggle);
    engine.RunFrame();
    EXPECT_TRUE(panel.visible);  // pressed, not yet released
    engine.RunFrame();
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(Find(GuiCommandType::Toggle, 7).on);
    EXPECT_EQ(panel.changes, 1);
    EXPECT_EQ(panel.windowRect.height, 150);
    engine.RunFrame();
    EXPECT_EQ(panel.changes, 1);  // the flag is per pass

    // Released away from the toggle: no change.
    input.Script().PointerDown(toggle).Then().PointerUp({10, 10});
    engine.RunFrames(2);
    EXPECT_FALSE(panel.visible);
}

TEST_F(GuiSystemTest, DraggingTheTitleMovesTheWindowAndDraggingContentDoesNot) {
    DebugPanel& panel = Panel(7, {800, 0, 120, 100});
    engine.RunFrames(2);
    Vec2 title = gui.ToScreen({860, 9});

    input.Script().Drag(title, title + Vec2{-100, -50}, 2);  // down the screen: y grows in GUI
    engine.RunFrames(4);
    // x is 800 - 100; the 50 down the screen is added to y, and the size stays.
    EXPECT_EQ(panel.windowRect, Rect(700, 50, 120, 100));
    EXPECT_EQ(Find(GuiCommandType::BeginWindow, 7).rect, Rect(700, 50, 120, 100));

    // Read again after the move, since the label travelled with its window.
    Vec2 label = ScreenCentre(Find(GuiCommandType::Label, 7).rect);
    input.Script().Drag(label, label + Vec2{-200, 0}, 2);
    engine.RunFrames(4);
    EXPECT_EQ(panel.windowRect, Rect(700, 50, 120, 100));
}

TEST_F(GuiSystemTest, ThePressGoesToTheTopmostWindowOnly) {
    DebugPanel& below = Panel(1, {100, 100, 120, 100});
    DebugPanel& above = Panel(2, {100, 100, 120, 100});  // drawn later, so on top
    engine.RunFrames(2);
    // Both windows share one rectangle, so this point also lies on the toggle of window 2.
    Vec2 toggle = ScreenCentre(Find(GuiCommandType::Toggle, 1).rect);

    input.Script().Click(toggle);
    engine.RunFrame();
    EXPECT_TRUE(below.visible);
    EXPECT_FALSE(above.visible);
    EXPECT_EQ(below.changes, 0);
}

class ScreenLabels : public Component {
protected:
    void OnGUI() override {
        auto& gui = GetEngine().System<GuiSystem>();
        gui.Label("first");
        gui.Label(Rect(10, 700, 50, 20), "placed");
        gui.Label("second");
    }
};

TEST_F(GuiSystemTest, LabelsOutsideWindowsStackFromTheTopLeftCorner) {
    engine.CreateObject("Labels").AddComponent<ScreenLabels>();
    engine.RunFrames(2);
    const auto& cmds = gui.Commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].rect, Rect(0, 0, 1000, 17));
    EXPECT_EQ(cmds[1].rect, Rect(10, 700, 50, 20));
    // 17 + a gap of 2 = 19: the placed label between the two took no room in the stack.
    EXPECT_EQ(cmds[2].rect, Rect(0, 19, 1000, 17));
    EXPECT_FALSE(cmds[0].inWindow);
    EXPECT_EQ(gui.ToGui({10, 100}), (Vec2{10, 700}));
}

}  // namespace
