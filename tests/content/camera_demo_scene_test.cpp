/*
 * Loads the camera demo scene into a real engine, steps it frame by frame and watches the camera
 * rig's height and the pointer's arrow. Limits on the arrow are checked inside the loop, while the
 * height and visibility totals are judged after it.
 */
#include "content/camera_demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/build_list.h"
#include "framework/camera/camera_controller.h"
#include "framework/camera/target_pointer.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"

using namespace Platform;

namespace {

class CameraDemoSceneTest : public ::testing::Test {
protected:
    // Declared before `engine`, so it is built first and destroyed last: the framework is reset
    // before the engine exists and again after it is gone.
    struct CleanFramework {
        CleanFramework() { Vorn::ResetFrameworkForTests(); }
        ~CleanFramework() { Vorn::ResetFrameworkForTests(); }
    } clean;
    Engine engine;
};

TEST_F(CameraDemoSceneTest, FollowsTheRunnersAndPointsAtTheScoutWhenItIsAway) {
    Log::SetConsole(false);
    RegisterBuildList(engine);
    ASSERT_TRUE(engine.GetScenes().LoadNow(kCameraDemoSceneName));
    auto* rig = engine.FindObjectOfType<Vorn::CameraController>();
    auto* pointer = engine.FindObjectOfType<Vorn::TargetPointer>();
    ASSERT_TRUE(rig && pointer && pointer->arrowImage);
    SceneObject* arrow = pointer->arrowImage.Get();

    int shown = 0, hidden = 0;
    float highest = 0;
    // 1200 frames, which must be enough for the arrow to be both shown and hidden.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.RunFrame();
        highest = std::max(highest, rig->GetTransform().Position().y);
        if (!arrow->ActiveSelf()) {
            ++hidden;
            continue;
        }
        ++shown;
        Vec2 at = pointer->rectTransform->Position();
        // Once it has slid in, the arrow keeps 70 pixels from the screen's edges.
        if (!pointer->isNeedDisplayPointer ||
            at != Vec2{pointer->desiredPosition.x, pointer->desiredPosition.y})
            continue;
        // The limits imply a 1080 by 1920 screen: 1080 - 70 = 1010 and 1920 - 70 = 1850.
        EXPECT_GE(at.x, 70);
        EXPECT_LE(at.x, 1010);
        EXPECT_GE(at.y, 70);
        EXPECT_LE(at.y, 1850);
    }
    EXPECT_TRUE(rig->isCameraActivated);
    EXPECT_GT(highest, 39);  // up from the ground it starts on
    EXPECT_LE(highest, 60);
    // An arrow stuck on or off for the whole run fails here.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

}  // namespace
