/*
 * Drives a WindowController with window requests and back actions, then compares its stack of
 * names, the recorded Open and Close calls, the active flags or the logged errors. Windows find
 * their controller by their place in the object tree and register with it; the start window forms
 * the bottom of the stack. The table cases build the controller, then its windows, then play their
 * steps. Other cases turn that order round, copy the menu from a template, destroy parts of it or
 * leave the controller out of reach.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/simple_manage_window.h"
#include "menu_fixture.h"
#include "platform/input/input_system.h"

using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Vorn::UI::SimpleManageWindow;
using Vorn::UI::Window;
using Vorn::UI::WindowController;

namespace {

using namespace Vorn::UI::Testing;
using WindowControllerTest = MenuFixture;

// One menu with every kind of window; each case runs its steps from the start window.
const std::vector<WindowSpec> kMenu = {
    {"MainMenu"},
    {"Shop"},
    {"Settings"},
    {"Confirm", true},
    {"Notice", true},
    {"Locked", false, false},
    {"Result", false, true, "Game"},
    {"Game"},
};

// One run on kMenu. The steps are played in order, and the stack (bottom first), the calls and the
// errors must then match exactly, so an empty list means that nothing may be recorded.
struct StackCase {
    const char* title;
    Lines steps;  // "back", or a window name to request through the messenger
    Lines stack;
    // Open and Close calls in the order they happen. Registering the start window adds none, which
    // is why a run to Shop begins with "Close MainMenu".
    Lines calls;
    Lines errors;
};

// Being on the stack is not the same as being shown. In the second case Shop gives MainMenu, Shop;
// Confirm is pushed and Shop is not closed; Settings then pops and closes Confirm, closes Shop but
// leaves it on the stack, and is pushed: MainMenu, Shop, Settings. Back from a pop-up calls Open
// on the window beneath although that one was never closed.
const StackCase kStackCases[] = {
    {"ordinary window replaces the start window, back returns",
     {"Shop", "back"},
     {"MainMenu"},
     {"Close MainMenu", "Open Shop", "Close Shop", "Open MainMenu"},
     {}},
    {"pop-up lies over Shop; an ordinary window closes the pop-up and Shop",
     {"Shop", "Confirm", "Settings"},
     {"MainMenu", "Shop", "Settings"},
     {"Close MainMenu", "Open Shop", "Open Confirm", "Close Confirm", "Close Shop",
      "Open Settings"},
     {}},
    {"pop-ups on pop-ups are all popped",
     {"Confirm", "Notice", "Shop"},
     {"MainMenu", "Shop"},
     {"Open Confirm", "Open Notice", "Close Notice", "Close Confirm", "Close MainMenu",
      "Open Shop"},
     {}},
    {"back from a pop-up opens the window beneath again",
     {"Confirm", "back"},
     {"MainMenu"},
     {"Open Confirm", "Close Confirm", "Open MainMenu"},
     {}},
    {"a window without back clears the history and ignores back",
     {"Shop", "Locked", "back"},
     {"Locked"},
     {"Close MainMenu", "Open Shop", "Close Shop", "Open Locked"},
     {}},
    {"back from a window with a back window opens it by name",
     {"Shop", "Result", "back"},
     {"Result", "Game"},
     {"Close MainMenu", "Open Shop", "Close Shop", "Open Result", "Close Result", "Open Game"},
     {}},
    {"opening the start window again from under a pop-up pushes it again",
     {"Shop", "Confirm", "MainMenu"},
     {"MainMenu", "Shop", "MainMenu"},
     {"Close MainMenu", "Open Shop", "Open Confirm", "Close Confirm", "Close Shop",
      "Open MainMenu"},
     {}},
    {"an empty name is the back action",
     {"Shop", ""},
     {"MainMenu"},
     {"Close MainMenu", "Open Shop", "Close Shop", "Open MainMenu"},
     {}},
    {"back on the start window alone",
     {"back"},
     {"MainMenu"},
     {},
     {"Attempt to close startWindow"}},
    {"the window on top again",
     {"Shop", "Shop"},
     {"MainMenu", "Shop"},
     {"Close MainMenu", "Open Shop"},
     {"Attempt to open already opened window"}},
    {"an unknown window", {"Nowhere"}, {"MainMenu"}, {}, {"Try to open unknown window: Nowhere"}},
    {"a pop-up opened twice is refused while on top",
     {"Confirm", "Confirm"},
     {"MainMenu", "Confirm"},
     {"Open Confirm"},
     {"Attempt to open already opened window"}},
};

TEST_F(WindowControllerTest, StackFollowsRequestsAndBack) {
    for (const StackCase& c : kStackCases) {
        SCOPED_TRACE(c.title);
        // The cases share one test body, so the fixture is renewed by hand; otherwise windows and
        // recorded calls of one case would leak into the next.
        TearDown();
        SetUp();
        // Cleared so that the menu of the case before is not used again.
        menu = nullptr;
        WindowController& controller = AddController();
        for (const WindowSpec& desc : kMenu)
            AddWindow(desc);
        // Capturing starts after the windows are registered, so the errors compared below come
        // from the steps alone.
        LogCapture log;
        for (const std::string& step : c.steps) {
            // "back" calls the controller directly. An empty step goes out as a request like a
            // window name, and the controller itself has to treat it as back.
            if (step == "back")
                controller.BackButtonEvent();
            else
                Request(step);
        }
        // For Shop, Result, back this is Result, Game: Result drops the history beneath it, stays
        // at the bottom, and its back window is pushed over it.
        EXPECT_EQ(StackNames(controller), c.stack);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(log.Messages(LogLevel::Error), c.errors);
    }
}

TEST_F(WindowControllerTest, AWindowDestroyedByTheContentLeavesTheStack) {
    WindowController& controller = AddController();
    for (const WindowSpec& desc : kMenu)
        AddWindow(desc);
    Request("Shop");
    Window* shop = controller.Windows().at("Shop").Get();
    // Shop is on top of the stack at this moment. Destroying its object must take it off the stack
    // and out of the registered names, so the later request finds it unknown.
    engine->DestroyImmediate(shop->GetObject());
    LogCapture log;
    controller.BackButtonEvent();  // the shop is gone: the start window alone is left
    EXPECT_EQ(StackNames(controller), (Lines{"MainMenu"}));
    Request("Shop");
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Lines{"Attempt to close startWindow", "Try to open unknown window: Shop"}));
}

// SimpleManageWindow replaces the recording one here, so the results are read from the objects'
// active flags instead of from Calls().
TEST_F(WindowControllerTest, RegistrationKeepsOnlyTheStartWindowActive) {
    WindowController& controller = AddController<SimpleManageWindow>();
    Window& main = AddWindow({"MainMenu"});
    Window& shop = AddWindow({"Shop"});
    Window& confirm = AddWindow({"Confirm", true});

    EXPECT_EQ(StackNames(controller), Lines{"MainMenu"});
    EXPECT_EQ(controller.Windows().size(), 3u);
    EXPECT_TRUE(main.GetObject().ActiveSelf());
    // A window that is not registered stays active, as the twin in NamingAndRegistrationErrors
    // does, so this flag is the work of the registration.
    EXPECT_FALSE(shop.GetObject().ActiveSelf());
    EXPECT_FALSE(confirm.GetObject().ActiveSelf());
    EXPECT_EQ(main.windowController.Get(), &controller);

    Request("Shop");
    Request("Confirm");
    // Opening Shop switched MainMenu off, but the pop-up Confirm leaves Shop active below it.
    EXPECT_FALSE(main.GetObject().ActiveSelf());
    EXPECT_TRUE(shop.GetObject().ActiveSelf());
    EXPECT_TRUE(confirm.GetObject().ActiveSelf());
    // Two backs undo the two requests: the first takes Confirm away, the second Shop, and MainMenu
    // is active again.
    controller.BackButtonEvent();
    controller.BackButtonEvent();
    EXPECT_TRUE(main.GetObject().ActiveSelf());
    EXPECT_FALSE(shop.GetObject().ActiveSelf());
    EXPECT_FALSE(confirm.GetObject().ActiveSelf());
}

TEST_F(WindowControllerTest, WindowsMayRegisterBeforeTheControllersCreation) {
    LogCapture log;
    WindowController* controller = nullptr;
    {
        // As a scene is loaded: the windows' creation hooks come first, the controller's last.
        Engine::BuildScope build(*engine);
        // Makes the menu without a controller; AddController() puts one on it after both windows
        // exist.
        Menu();
        AddWindow({"MainMenu"});
        AddWindow({"Shop"});
        controller = &AddController();
    }
    // The early windows must be taken up as if the controller had come first: MainMenu lies on the
    // stack and both are registered.
    EXPECT_EQ(StackNames(*controller), Lines{"MainMenu"});
    EXPECT_EQ(controller->Windows().size(), 2u);
    Request("Shop");
    EXPECT_EQ(StackNames(*controller), (Lines{"MainMenu", "Shop"}));
    EXPECT_EQ(Calls(), (Lines{"Close MainMenu", "Open Shop"}));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(WindowControllerTest, NamingAndRegistrationErrors) {
    LogCapture log;
    WindowController& controller = AddController<SimpleManageWindow>();
    AddWindow({"MainMenu"});
    // The window has no name but its object does. The controller logs the fault, then writes the
    // object's name into windowName and registers the window under it.
    Window& unnamed = AddWindow({""}, "ShopPanel");
    Window& twin = AddWindow({"MainMenu"}, "SecondMain");

    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Lines{"You should name Window: ShopPanel", "Try to add already existing window"}));
    EXPECT_EQ(unnamed.windowName, "ShopPanel");
    EXPECT_TRUE(controller.Windows().contains("ShopPanel"));
    // The second window of a taken name is ignored altogether: not registered, left as it was.
    EXPECT_NE(controller.Windows().at("MainMenu").Get(), &twin);
    EXPECT_TRUE(twin.GetObject().ActiveSelf());
    EXPECT_EQ(StackNames(controller), Lines{"MainMenu"});
}

// With no start window there is no bottom for the stack, so a request is refused rather than
// making Shop the first entry. Shop is still switched off, and back on the empty stack only logs
// an error.
TEST_F(WindowControllerTest, WithoutStartWindowTheStackStaysEmpty) {
    LogCapture log;
    WindowController& controller = AddController("");
    Window& shop = AddWindow({"Shop"});
    controller.BackButtonEvent();
    Request("Shop");
    EXPECT_TRUE(controller.WindowStack().empty());
    EXPECT_FALSE(shop.GetObject().ActiveSelf());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (Lines{"Start window is not set", "Attempt to activate BackButton on empty windowStack",
               "Try to open window before the start window is registered: Shop"}));
}

// The controller is looked for from the object three levels above the window, as in Menu, Canvas,
// Windows, window. Stray has too few levels above it. Near has a controller on its very parent,
// yet that is one level up and does not count.
TEST_F(WindowControllerTest, WindowWithoutControllerAboveIsReported) {
    LogCapture log;
    SceneObject& lone = engine->CreateObject("Lone");
    SceneObject& inner = engine->CreateObject("Inner", &lone);
    inner.AddComponentWith<Window>([](Window& w) { w.windowName = "Stray"; });
    SceneObject& shallow = engine->CreateObject("Shallow");
    shallow.AddComponent<RecordingManageWindow>();
    shallow.AddComponent<WindowController>();
    Window& near = engine->CreateObject("Near", &shallow).AddComponentWith<Window>([](Window& w) {
        w.windowName = "Near";
    });

    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Lines{"No WindowController three levels above Window: Stray",
                     "No WindowController three levels above Window: Near"}));
    EXPECT_FALSE(near.windowController.IsSet());
}

TEST_F(WindowControllerTest, ControllerFoundAmongActiveDescendantsOfTheAnchor) {
    // Menu holds no controller itself; it sits on an active child of Menu.
    Menu();
    // The controller sits on a child of Menu, so it is found only if the search goes on below the
    // object three levels up.
    SceneObject& holder = engine->CreateObject("Holder", menu);
    holder.AddComponent<RecordingManageWindow>();
    WindowController& controller = holder.AddComponent<WindowController>();
    Window& main = AddWindow({"MainMenu"});
    EXPECT_EQ(main.windowController.Get(), &controller);
    EXPECT_EQ(StackNames(controller), Lines{"MainMenu"});
}

TEST_F(WindowControllerTest, DestroyedControllerStopsListening) {
    AddController();
    AddWindow({"MainMenu"});
    engine->DestroyImmediate(*menu);
    // Request sends the message directly, and with no listener left the messenger throws. A
    // controller that stayed subscribed after its destruction would keep this exception from
    // coming.
    EXPECT_THROW(Request("Shop"), Vorn::MessengerInternal::BroadcastException);
}

TEST_F(WindowControllerTest, MenusCopiedFromATemplateKeepTheirOwnWindows) {
    LogCapture log;
    // menu and panels are set by hand so that AddController and AddWindow fill the template.
    // Canvas lies between them to keep the windows three levels below the controller.
    menu = &engine->CreateTemplate("Menu");
    SceneObject& canvas = engine->CreateObject("Canvas", menu);
    panels = &engine->CreateObject("Windows", &canvas);
    AddController();
    AddWindow({"MainMenu"});
    AddWindow({"Shop"});

    SceneObject& first = engine->Instantiate(*menu);
    SceneObject& second = engine->Instantiate(*menu);
    // Both copies listen for the same message, so one request opens Shop in each of them.
    Request("Shop");
    for (SceneObject* copy : {&first, &second}) {
        auto* controller = copy->GetComponent<WindowController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(StackNames(*controller), (Lines{"MainMenu", "Shop"}));
        EXPECT_EQ(controller->ManageWindow(), copy->GetComponent<RecordingManageWindow>());
        // Each copy must refer to windows in its own tree, and those windows back to its own
        // controller. A reference left on the template or on the other copy fails here.
        for (const auto& [name, window] : controller->Windows()) {
            EXPECT_TRUE(window->GetTransform().IsChildOf(copy->GetTransform())) << name;
            EXPECT_EQ(window->windowController.Get(), controller) << name;
        }
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(WindowControllerTest, EscapeGoesBackUnlessSwitchedOff) {
    for (bool escapeWorks : {true, false}) {
        SCOPED_TRACE(escapeWorks ? "Escape on" : "Escape off");
        TearDown();
        SetUp();
        menu = nullptr;
        WindowController& controller = AddController();
        controller.isEscapeButtonWork = escapeWorks;
        AddWindow({"MainMenu"});
        AddWindow({"Shop"});
        Request("Shop");
        auto& input = engine->System<Platform::InputSystem>().Script();
        input.KeyDown(Platform::KeyCode::Escape).Then(2).KeyUp(Platform::KeyCode::Escape);
        // Four frames leave room for the key press and its release; with Escape switched off the
        // same script must leave Shop on top.
        engine->RunFrames(4);
        EXPECT_EQ(StackNames(controller),
                  escapeWorks ? Lines{"MainMenu"} : (Lines{"MainMenu", "Shop"}));
    }
}

}  // namespace
