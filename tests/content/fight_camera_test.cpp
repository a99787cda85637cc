// The fight camera: the wide view under a menu, the frame around the shown bodies, the easing
// between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "content/game_scene/camera_rig.h"
#include "content/game_scene/look.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

constexpr Vec3 kWide{0, 5, -21};

class FightCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        SceneObject& rig = engine.CreateObject("CameraRig");
        SceneObject& view = engine.CreateObject("Main Camera", &rig);
        camera = &view.AddComponentWith<Camera>([](Camera& c) { c.SetAspect(540.0f / 960); });
        menu = &engine.CreateObject("Menu");
        for (Vec3 at : {Vec3{-1, 3, 0}, Vec3{1, 3, 0}})
            parts.push_back(&Part(at));
        hero = &Part({-2, -2, -3});
        hero->SetActive(false);
        fight = &rig.AddComponentWith<FightCamera>([&](FightCamera& f) {
            f.camera = camera;
            f.widePosition = kWide;
            f.widePitch = 4;
            f.widePanels = {menu};
            for (SceneObject* p : parts)
                f.framed.push_back(p);
            f.hero = {hero};
        });
    }
    void TearDown() override { Log::SetConsole(true); }

    SceneObject& Part(Vec3 at) {
        SceneObject& o = engine.CreateObject("Part");
        o.GetTransform().SetPosition(at);
        return o;
    }
    Vec3 Rig() const { return fight->GetTransform().Position(); }
    // Whether the point shows on screen above the strip the pose buttons take.
    bool InFrame(Vec3 at) const {
        const Vec3 v = camera->WorldToViewportPoint(at);
        return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0.2f && v.y < 1;
    }
    // Runs `seconds` of frames and returns the largest move of the rig in one frame.
    float Run(float seconds) {
        float step = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const Vec3 before = Rig();
            engine.RunFrame(1.0 / 60);
            step = std::max(step, (Rig() - before).Magnitude());
        }
        return step;
    }

    Engine engine;
    Camera* camera = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* hero = nullptr;
    std::vector<SceneObject*> parts;
    FightCamera* fight = nullptr;
};

TEST_F(FightCameraTest, HoldsTheWideViewUnderAMenuAndFramesTheFightWithout) {
    Run(0.5f);
    EXPECT_LT((Rig() - kWide).Magnitude(), 1e-4f);
    EXPECT_NEAR(fight->GetTransform().EulerAngles().x, 4, 1e-3f);

    // Play: the pair, 2 m apart, closes in to the nearest fight distance.
    menu->SetActive(false);
    Run(3);
    for (SceneObject* p : parts)
        EXPECT_TRUE(InFrame(p->GetTransform().Position()));
    EXPECT_NEAR((Rig() - Vec3{0, 3, 0}).Magnitude(), GameLook::kFightMinDistance, 1.5f);

    // Flung apart, both stay in the frame; the camera backs off.
    parts[0]->GetTransform().SetPosition({-5.5f, 0.5f, 0});
    parts[1]->GetTransform().SetPosition({5.5f, 6, 0});
    Run(1);
    for (SceneObject* p : parts)
        EXPECT_TRUE(InFrame(p->GetTransform().Position()));
    EXPECT_GT(-Rig().z, GameLook::kFightMinDistance);

    // The winner's dance takes the frame alone.
    hero->SetActive(true);
    Run(3);
    EXPECT_TRUE(InFrame(hero->GetTransform().Position()));
    EXPECT_FALSE(InFrame(parts[1]->GetTransform().Position()));

    // Back to the menu: the wide view again.
    menu->SetActive(true);
    Run(4);
    EXPECT_LT((Rig() - kWide).Magnitude(), 0.01f);
}

TEST_F(FightCameraTest, ChangesOfViewEaseWithoutJumps) {
    Run(0.5f);
    menu->SetActive(false);
    // The wide view is some 18 m from the fight's: no frame moves the rig more than a small
    // part of that, and the first frame barely starts.
    const Vec3 before = Rig();
    engine.RunFrame(1.0 / 60);
    EXPECT_LT((Rig() - before).Magnitude(), 0.2f);
    EXPECT_LT(Run(3), 0.8f);
    menu->SetActive(true);
    EXPECT_LT(Run(3), 0.8f);
}

// An end screen cuts to the wide view in the frame it appears: its fireworks are placed by the
// camera's height.
TEST_F(FightCameraTest, AnEndScreenCutsToTheWideView) {
    SceneObject& end = engine.CreateObject("EndScreen");
    end.SetActive(false);
    fight->widePanels.push_back(&end);
    fight->cutPanels = {&end};
    menu->SetActive(false);
    Run(3);
    ASSERT_GT((Rig() - kWide).Magnitude(), 5);
    end.SetActive(true);
    engine.RunFrame(1.0 / 60);
    EXPECT_LT((Rig() - kWide).Magnitude(), 1e-4f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0, 0}).y, kWide.y, 1e-4f);
    // Gone and back: the fight's frame eases in again, the next end screen cuts again.
    end.SetActive(false);
    Run(3);
    ASSERT_GT((Rig() - kWide).Magnitude(), 5);
    end.SetActive(true);
    engine.RunFrame(1.0 / 60);
    EXPECT_LT((Rig() - kWide).Magnitude(), 1e-4f);
}

TEST_F(FightCameraTest, NothingShownKeepsTheWideView) {
    menu->SetActive(false);
    for (SceneObject* p : parts)
        p->SetActive(false);
    Run(1);
    EXPECT_LT((Rig() - kWide).Magnitude(), 1e-4f);
}

}  // namespace
