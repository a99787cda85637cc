#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/camera/camera_controller.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

namespace CameraTesting {

using namespace Platform;

/// A clean framework and an engine with one physics step per frame of 0.02 s on the
/// 1080 x 1920 screen, drawn (a renderer attached) unless a test says otherwise.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        engine.System<Screen>().SetRendererAttached(true);
    }

    /// A rig at `at` whose child camera looks straight down (screen up is world +z).
    template <class Setup>
    Vorn::CameraController& Rig(Setup&& setup, Vec3 at = {0, 0, 0}, float fieldOfView = 60,
                                float aspect = 0.5f) {
        SceneObject& rig = engine.CreateObject("Rig");
        rig.GetTransform().SetPosition(at);
        SceneObject& view = engine.CreateObject("Camera");
        view.GetTransform().SetParent(&rig.GetTransform(), false);
        view.GetTransform().SetLocalEulerAngles({90, 0, 0});
        view.AddComponentWith<Camera>([&](Camera& c) {
            c.fieldOfView = fieldOfView;
            c.SetAspect(aspect);
        });
        return rig.AddComponentWith<Vorn::CameraController>(setup);
    }

    SceneObject& Target(const std::string& name, Vec3 at) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o;
    }

    /// Resets the framework first and last, around the engine, whose components remove their
    /// listeners when it goes.
    struct CleanFramework {
        CleanFramework() { Vorn::ResetFrameworkForTests(); }
        ~CleanFramework() { Vorn::ResetFrameworkForTests(); }
    } clean;
    Engine engine{EngineConfig{.frameLength = 0.02f}};
};

}  // namespace CameraTesting
