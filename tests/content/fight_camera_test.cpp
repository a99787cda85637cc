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
#include "platform/scene/screen.h"

using namespace Platform;

namespace {

constexpr Vec3 kWide{0, 5, -21};

class FightCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        engine.System<Screen>().SetRendererAttached(true);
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

// The menu's view shows its points as large as the band between the title and the buttons
// allows, from its own angle; an end screen over it still holds the wide view.
TEST_F(FightCameraTest, AMenuShowsItsPointsInsideItsBand) {
    SceneObject& main = engine.CreateObject("MainMenu");
    SceneObject& end = engine.CreateObject("EndScreen");
    end.SetActive(false);
    menu->SetActive(false);
    fight->menuPanels = {&main};
    fight->widePanels = {&end};
    fight->cutPanels = {&end};
    fight->menuPoints = {{-4.5f, 2, 0}, {-3.5f, 4.2f, 0}, {3.5f, 2, 0}, {4.5f, 4.2f, 0}};
    fight->menuPitch = 5;
    fight->menuYaw = 30;
    fight->menuTop = 0.4f;
    fight->menuBottom = 0.45f;
    fight->menuPadding = 0;
    for (float aspect : {540.0f / 960, 0.75f}) {
        camera->SetAspect(aspect);
        Run(3);
        ASSERT_TRUE(fight->Menu());
        EXPECT_NEAR(fight->GetTransform().EulerAngles().y, 30, 1e-2f);
        float slack = 1;  // the least room left at any edge of the band
        for (const Vec3& p : fight->menuPoints) {
            const Vec3 v = camera->WorldToViewportPoint(p);
            EXPECT_GT(v.z, 0);
            for (float room : {v.x, 1 - v.x, v.y - 0.45f, 0.6f - v.y}) {
                EXPECT_GE(room, -1e-3f) << aspect;
                slack = std::min(slack, room);
            }
        }
        EXPECT_LT(slack, 0.01f) << "as close as the band allows, " << aspect;
    }
    end.SetActive(true);
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(fight->Wide());
    EXPECT_LT((Rig() - kWide).Magnitude(), 1e-4f);
    // The end screen gone and the menu back, the rig eases to the menu's view.
    end.SetActive(false);
    EXPECT_LT(Run(3), 0.8f);
    EXPECT_NEAR(fight->GetTransform().EulerAngles().y, 30, 1e-2f);
}

TEST_F(FightCameraTest, WithNothingDrawnTheRigStaysAndCutsToItsFrameOnceDrawn) {
    engine.System<Screen>().SetRendererAttached(false);
    menu->SetActive(false);
    Run(0.1f);
    const Vec3 held = Rig();
    parts[0]->GetTransform().SetPosition({-5.5f, 0.5f, 0});
    parts[1]->GetTransform().SetPosition({5.5f, 6, 0});
    Run(1);
    EXPECT_EQ(Rig(), held);

    engine.System<Screen>().SetRendererAttached(true);
    engine.RunFrame(1.0 / 60);
    for (SceneObject* p : parts)
        EXPECT_TRUE(InFrame(p->GetTransform().Position()));
}

TEST_F(FightCameraTest, NothingShownKeepsTheWideView) {
    menu->SetActive(false);
    for (SceneObject* p : parts)
        p->SetActive(false);
    Run(1);
    EXPECT_LT((Rig() - kWide).Magnitude(), 1e-4f);
}

}  // namespace
