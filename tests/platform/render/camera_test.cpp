/*
 * Checks the mapping between world and screen points in both directions, the limits on screen size
 * and aspect, and the choice of the main camera. Screen points carry pixels in x and y, counted
 * from the bottom left, and the distance along the view direction in z. That depth is what lets a
 * screen point be turned back into one world point. No frames are run, so each change must show in
 * the next call.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

using namespace Platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    Camera& MakeCamera(const char* name, Vec3 position, Quat rotation = Quat::Identity()) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetRotation(rotation);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenAndBackForACameraLookingAlongZ) {
    Camera& cam = MakeCamera("Cam", {0, 0, -10});
    EXPECT_EQ(cam.PixelSize(), (Vec2{1080, 1920}));
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);

    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // At 10 units a 60 degree view is 2 * 10 * tan 30 high: its top edge is y = 5.7735.
    float top = 10 * std::tan(30 * Mathf::Deg2Rad);
    // The view angle is vertical, so the width follows from the height: 5.7735 * 0.5625 is about
    // 3.2476.
    float right = top * 1080.0f / 1920.0f;
    ExpectNear(cam.WorldToScreenPoint({right, top, 0}), {1080, 1920, 10});
    ExpectNear(cam.WorldToScreenPoint({-right, -top, 0}), {0, 0, 10});
    ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {-right, -top, 0});

    // The last point is 1 unit ahead and 3 below the axis, where the view reaches only about 0.58
    // down, so points off the screen must survive the round trip too.
    for (Vec3 p : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 20}, Vec3{0, -3, -9}})
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);

    // Behind the camera: negative depth, mirrored.
    Vec3 behind = cam.WorldToScreenPoint({1, 1, -20});
    EXPECT_NEAR(behind.z, -10, 1e-4);
    EXPECT_LT(behind.x, 540);
    // This point lies in the camera's own plane at depth 0, where a plain perspective divide would
    // give infinity.
    EXPECT_TRUE(std::isfinite(cam.WorldToScreenPoint({1, 1, -10}).x));
}

TEST_F(CameraTest, ACameraLookingDownSeesTheGroundRectangle) {
    // A rig 40 units up, 60 degree view, aspect 0.5: the ground it sees is 23.09 deep and
    // 11.55 wide on each side of the centre, with the top of the screen towards +z.
    Camera& cam = MakeCamera("Rig", {10, 40, 5}, Quat::Euler(90, 0, 0));
    cam.SetAspect(0.5f);
    // Depth 40 is the camera's height, so the corners land on y = 0. Half the depth is 40 * tan 30
    // = 23.094, and aspect 0.5 halves that to 11.547. The pixel corners stay at 1080 by 1920, as
    // the override changes the view and not the screen.
    Vec3 a = cam.ScreenToWorldPoint({0, 0, 40});
    Vec3 b = cam.ScreenToWorldPoint({1080, 1920, 40});
    ExpectNear(a, {10 - 11.547f, 0, 5 - 23.094f});
    ExpectNear(b, {10 + 11.547f, 0, 5 + 23.094f});
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5625f);
}

TEST_F(CameraTest, TheScreenSizeIsSettableAndChecked) {
    Camera& cam = MakeCamera("Cam", {0, 0, -10});
    auto& screen = engine.System<Screen>();
    screen.SetSize(800, 600);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {400, 300, 10});
    LogCapture log;
    screen.SetSize(0, 600);
    // A refused size leaves the earlier one whole; the valid 600 isn't taken over on its own.
    EXPECT_EQ(screen.Size(), (Vec2{800, 600}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Screen size must be positive, got 0x600"), 1);
    cam.SetAspect(-1);
    // A negative aspect is no override either: the value still follows the screen, 800 / 600.
    EXPECT_FLOAT_EQ(cam.Aspect(), 800.0f / 600.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneOrElseTheFirst) {
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Camera& first = MakeCamera("First", {});
    Camera& tagged = MakeCamera("Tagged", {});
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    // A disabled camera is passed over despite its tag. With the first one's object inactive as
    // well, no candidate is left and the result is null.
    EXPECT_EQ(Camera::Main(), &first);
    first.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
