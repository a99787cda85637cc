/*
 * Checks that a WindowModeController shows one of a window's panels at a time and returns to the
 * default mode when the window closes, if told to. Each case builds a window with three panels,
 * changes the mode or the window's active flag, and compares the panels' flags. PanelContent adds
 * counters that tell whether a panel really ran or was enabled again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/window_mode_controller.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;

namespace {

// Counts how often a panel's content is shown and the frames in which it runs.
class PanelContent : public Platform::Component {
public:
    int enables = 0;
    int updates = 0;

protected:
    void OnEnable() override { ++enables; }
    void Update() override { ++updates; }
};

class WindowModeControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Log::SetConsole(false); }

    // Makes Mode0 to Mode2 as children of the window. Handles and panels are filled in the same
    // order, so mode i is panels[i].
    WindowModeController& Build(int defaultMode, bool resetOnDisable = true) {
        window = &engine.CreateObject("Window");
        std::vector<Platform::Handle<SceneObject>> modes;
        for (int i = 0; i < 3; ++i) {
            SceneObject& panel = engine.CreateObject("Mode" + std::to_string(i), window);
            panel.AddComponent<PanelContent>();
            panels.push_back(&panel);
            modes.emplace_back(panel);
        }
        return window->AddComponentWith<WindowModeController>([&](WindowModeController& c) {
            c.defaultMode = defaultMode;
            c.windowModesGo = modes;
            c.isNeedResetToDefaultModeOnDisable = resetOnDisable;
        });
    }
    // Reads each panel's own flag, not its state in the hierarchy, so the chosen mode can be seen
    // even while the window is inactive.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (SceneObject* p : panels)
            shown.push_back(p->ActiveSelf());
        return shown;
    }

    Engine engine;
    SceneObject* window = nullptr;
    std::vector<SceneObject*> panels;
};

TEST_F(WindowModeControllerTest, ShowsOneModeAndResetsWhenTheWindowCloses) {
    WindowModeController& modes = Build(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    modes.ChangeCurrentMode(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(modes.CurrentModeInd(), 2);

    // Closing the window puts mode 1 back at once, without waiting for it to open again.
    window->SetActive(false);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // The panel hidden while the window closed is really stopped, not just flagged.
    int updates = panels[2]->GetComponent<PanelContent>()->updates;
    engine.RunFrames(2);
    EXPECT_EQ(panels[2]->GetComponent<PanelContent>()->updates, updates);

    window->SetActive(true);
    EXPECT_TRUE(panels[1]->ActiveInHierarchy());
    EXPECT_EQ(modes.CurrentModeInd(), 1);
}

TEST_F(WindowModeControllerTest, WithoutResetTheWindowReopensOnItsLastMode) {
    WindowModeController& modes = Build(0, false);
    modes.ChangeCurrentMode(2);
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // The default stays reachable by an explicit call even with the reset on closing switched off.
    modes.SetDefaultWindowMode();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(WindowModeControllerTest, ChoosingTheCurrentModeShowsItAgain) {
    WindowModeController& modes = Build(0);
    auto& content = *panels[0]->GetComponent<PanelContent>();
    int before = content.enables;
    modes.ChangeCurrentMode(0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // The flags alone look unchanged; the extra enable proves that the panel was switched off and
    // on again.
    EXPECT_EQ(content.enables, before + 1);
}

TEST_F(WindowModeControllerTest, IndexOutsideTheModesChangesNothing) {
    WindowModeController& modes = Build(1);
    LogCapture log;
    // Three panels make 0 to 2 the valid range, so 3 is the first index too high and -1 the first
    // too low. Both are logged and leave mode 1 shown.
    modes.ChangeCurrentMode(3);
    modes.ChangeCurrentMode(-1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(modes.CurrentModeInd(), 1);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Window mode index out of range: 3",
                                        "Window mode index out of range: -1"}));
}

}  // namespace
