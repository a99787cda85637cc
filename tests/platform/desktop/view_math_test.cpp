#include "platform/desktop/view_math.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

namespace {

using namespace Platform;

// The GL projection must put a point where the camera's own queries say it is, or clicks and
// floating texts would miss what is drawn.
TEST(ViewMathTest, ProjectsAsTheCameraQueriesDo) {
    Engine engine;
    engine.System<Screen>().SetSize(1080, 1920);
    SceneObject& o = engine.CreateObject("Camera");
    o.GetTransform().SetPosition({1, 3, -9});
    o.GetTransform().SetEulerAngles({12, -20, 5});
    Camera& camera = o.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = 50; });

    const Mat4 vp = CameraViewProjection(camera);
    for (Vec3 world : {Vec3{0, 1, 0}, Vec3{-3, 0, 4}, Vec3{2.5f, 4, 10}}) {
        const Vec3 expected = camera.WorldToScreenPoint(world);
        const auto clip = vp.Apply(world);
        ASSERT_GT(clip[3], 0);
        EXPECT_NEAR((clip[0] / clip[3] + 1) / 2 * 1080, expected.x, 0.05f);
        EXPECT_NEAR((clip[1] / clip[3] + 1) / 2 * 1920, expected.y, 0.05f);
        EXPECT_NEAR(clip[3], expected.z, 1e-4f);  // w is the depth in front of the camera
        EXPECT_GT(clip[2] / clip[3], -1);
        EXPECT_LT(clip[2] / clip[3], 1);
    }
    // The clip planes bound the depth range.
    const Vec3 ahead = o.GetTransform().Forward();
    const Vec3 pos = o.GetTransform().Position();
    const auto nearClip = vp.Apply(pos + ahead * camera.nearClipPlane);
    const auto farClip = vp.Apply(pos + ahead * camera.farClipPlane);
    EXPECT_NEAR(nearClip[2] / nearClip[3], -1, 1e-3f);
    EXPECT_NEAR(farClip[2] / farClip[3], 1, 1e-3f);
}

}  // namespace
