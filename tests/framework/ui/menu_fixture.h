/*
 * Builds a small menu for tests of the window controller. The controller and its window manager
 * sit on the menu object, and the windows go under a panel that is created on first use. The
 * default manager shows nothing and writes down each request as a line such as "Open Shop", so a
 * test can compare the exact sequence of calls. Windows can also be requested by name through the
 * messenger, which takes the same route as the game's own events.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/catalogues/ui_events.h"
#include "framework/messenger/messenger.h"
#include "framework/singletons/reset_for_tests.h"
#include "framework/ui/i_manage_window.h"
#include "framework/ui/window.h"
#include "framework/ui/window_controller.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn::UI::Testing {

using Platform::Engine;
using Platform::SceneObject;

using Lines = std::vector<std::string>;

// Notes every request of the controller instead of showing anything.
class RecordingManageWindow : public Platform::Component, public IManageWindow {
public:
    Lines calls;
    void Open(Window& _window) override { calls.push_back("Open " + _window.windowName); }
    void Close(Window& _window) override { calls.push_back("Close " + _window.windowName); }
};

// The defaults describe an ordinary window: WindowSpec("Shop") is no pop-up, has a working back
// button and names no window to go back to.
struct WindowSpec {
    WindowSpec(std::string n, bool p = false, bool b = true, std::string back = {})
        : name(std::move(n)), popUp(p), backWorks(b), backName(std::move(back)) {}
    std::string name;
    bool popUp;
    bool backWorks;
    std::string backName;
};

// Menu -> Canvas -> Windows -> <window>: each window three levels below the controller.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Platform::Log::SetConsole(false);
        // Built only after the reset, so the components created by the test start from cleared
        // static state.
        engine.emplace();
    }
    void TearDown() override {
        // The engine goes first, so whatever its components do on destruction is over before the
        // static state is cleared.
        engine.reset();
        Vorn::ResetFrameworkForTests();
    }

    SceneObject& Menu() {
        // menu and panels are set together, so a non-null menu means that both can be used.
        if (!menu) {
            menu = &engine->CreateObject("Menu");
            SceneObject& canvas = engine->CreateObject("Canvas", menu);
            panels = &engine->CreateObject("Windows", &canvas);
        }
        return *menu;
    }
    template <class Manager = RecordingManageWindow>
    WindowController& AddController(std::string startWindow = "MainMenu") {
        // The manager is added first, so it is already on the object when the controller is
        // created.
        Menu().AddComponent<Manager>();
        return Menu().AddComponentWith<WindowController>(
            [&](WindowController& c) { c.startWindowName = startWindow; });
    }
    Window& AddWindow(const WindowSpec& desc, std::string objectName = {}) {
        // Called for its side effect: without it panels could still be null, and the window would
        // not land under the menu.
        Menu();
        // An empty objectName falls back to the window's name; passing one lets a test give the
        // object and the window different names.
        SceneObject& o = engine->CreateObject(objectName.empty() ? desc.name : objectName, panels);
        return o.AddComponentWith<Window>([&](Window& w) {
            w.windowName = desc.name;
            w.isPopUpWindow = desc.popUp;
            w.isBackButtonWork = desc.backWorks;
            w.backWindowName = desc.backName;
        });
    }
    // Needs an earlier AddController with the default Manager, which creates the menu and puts the
    // recorder on it.
    Lines& Calls() { return menu->GetComponent<RecordingManageWindow>()->calls; }
    static Lines StackNames(const WindowController& c) {
        Lines names;
        for (const auto& w : c.WindowStack())
            names.push_back(w->windowName);
        return names;
    }
    // A broadcast that nobody hears throws, so something must already be listening for
    // OPEN_WINDOW.
    static void Request(const std::string& name) {
        Vorn::Messenger<std::string>::Broadcast(Vorn::UIEvents::OPEN_WINDOW, name);
    }

    std::optional<Engine> engine;
    SceneObject* menu = nullptr;
    SceneObject* panels = nullptr;
};

}  // namespace Vorn::UI::Testing
