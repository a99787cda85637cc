/*
 * Checks that pressing a Button drives the WindowController through the WindowButton on the same
 * object: a press asks for the window in windowName, or goes back when no name is given. The cases
 * compare the resulting stack, the recorded calls or the logged errors, and also cover a missing
 * controller, a missing Button and a destroyed WindowButton.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/window_button.h"
#include "menu_fixture.h"
#include "platform/ui/button.h"

using Platform::Button;
using Platform::LogCapture;
using Platform::LogLevel;
using Vorn::UI::WindowButton;
using Vorn::UI::WindowController;

namespace {

using namespace Vorn::UI::Testing;
using WindowButtonTest = MenuFixture;

TEST_F(WindowButtonTest, ClickOpensTheNamedWindowAndAnEmptyNameGoesBack) {
    WindowController& controller = AddController();
    AddWindow({"MainMenu"});
    AddWindow({"Shop"});
    SceneObject& shopButton = engine->CreateObject("ShopButton");
    Button& toShop = shopButton.AddComponent<Button>();
    shopButton.AddComponentWith<WindowButton>([](WindowButton& b) { b.windowName = "Shop"; });
    SceneObject& backButton = engine->CreateObject("BackButton");
    Button& back = backButton.AddComponent<Button>();
    // windowName is left unset here, so a press goes back instead of opening a window.
    backButton.AddComponent<WindowButton>();

    toShop.Press();
    EXPECT_EQ(StackNames(controller), (Lines{"MainMenu", "Shop"}));
    back.Press();
    EXPECT_EQ(StackNames(controller), Lines{"MainMenu"});
    EXPECT_EQ(Calls(), (Lines{"Close MainMenu", "Open Shop", "Close Shop", "Open MainMenu"}));
}

TEST_F(WindowButtonTest, ClickWithoutListeningControllerIsReported) {
    LogCapture log;
    SceneObject& o = engine->CreateObject("ShopButton");
    Button& button = o.AddComponent<Button>();
    o.AddComponentWith<WindowButton>([](WindowButton& b) { b.windowName = "Shop"; });
    button.Press();
    button.Press();
    // Each press sends its own message, so two presses without a controller give two errors.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Lines{"Broadcasting message OPEN_WINDOW but no listener found.",
                     "Broadcasting message OPEN_WINDOW but no listener found."}));
}

TEST_F(WindowButtonTest, ButtonOutlivingItsWindowButtonOpensNothing) {
    WindowController& controller = AddController();
    AddWindow({"MainMenu"});
    AddWindow({"Shop"});
    SceneObject& o = engine->CreateObject("ShopButton");
    Button& button = o.AddComponent<Button>();
    auto& opener = o.AddComponentWith<WindowButton>([](WindowButton& b) { b.windowName = "Shop"; });
    EXPECT_EQ(opener.button.Get(), &button);
    // Only the component goes; the object and its Button live on, so the press below reaches a
    // Button whose opener is gone.
    engine->DestroyImmediate(opener);
    button.Press();
    EXPECT_EQ(StackNames(controller), Lines{"MainMenu"});
}

TEST_F(WindowButtonTest, WithoutButtonItIsReported) {
    LogCapture log;
    engine->CreateObject("Bare").AddComponent<WindowButton>();
    // Adding the component is enough for the error; no press is needed.
    EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"No Button on the WindowButton's object: Bare"});
}

}  // namespace
