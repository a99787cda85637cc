// The two rules the arena adds to the fight: bodies held in its plane, and a fighter lying
// still on a bed lifted so that it lands again.
#include <gtest/gtest.h>

#include "game/fight/keep_in_plane.h"
#include "game/fight/landing_retry.h"
#include "game/game_fixture.h"

namespace GameTesting {
namespace {

class ArenaRulesTest : public GameTest {
protected:
    void SetUp() override {
        Arena();
        engine.RunFrame();
        // In a fight, between flights: released, capsule on, no gravity so it lies still.
        if (player->isPause) player->Pause();  // the fight's start freezes it
        player->flying = false;
        player->rb->useGravity = false;
        player->rb->SetVelocity(Vec3::Zero());
        retry = &player.object->AddComponentWith<LandingRetry>([&](LandingRetry& r) {
            r.fighter = player.bc;
            r.restSteps = 5;
            r.lift = 0.25f;
        });
    }
    float Height() const { return player->rb->Position().y; }
    LandingRetry* retry = nullptr;
};

TEST_F(ArenaRulesTest, AFighterLyingStillIsLiftedAfterItsRestStepsOnlyBetweenFlights) {
    struct Case {
        const char* what;
        void (*arrange)(BaseCharacter&);
        bool lifted;
    };
    const Case cases[] = {
        {"lying still between flights", [](BaseCharacter&) {}, true},
        {"paused", [](BaseCharacter& c) { c.isPause = true; }, false},
        // A launched fighter has its capsule off ...
        {"flying", [](BaseCharacter& c) { c.flying = true, c.CC->SetEnabled(false); }, false},
        // ... but for one whose return ended after its next launch: still flagged flying, it
        // would lie on its bed for ever.
        {"flying with its capsule on", [](BaseCharacter& c) { c.flying = true; }, true},
        {"knocked out", [](BaseCharacter& c) { c.isRagdoll = true; }, false},
        {"the other knocked out", [](BaseCharacter& c) { c.anotherBC->isRagdoll = true; }, false},
        {"capsule off", [](BaseCharacter& c) { c.CC->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*player);
        const float before = Height();
        engine.RunFrames(4);  // one physics step a frame
        EXPECT_FLOAT_EQ(Height(), before) << "not before its rest steps";
        engine.RunFrame();
        EXPECT_NEAR(Height(), before + (c.lifted ? 0.25f : 0), 1e-4f);
        player->isPause = player->flying = player->isRagdoll = opponent->isRagdoll = false;
        player->CC->SetEnabled(true);
        engine.RunFrames(5);  // the count starts again after the lift
    }
}

TEST_F(ArenaRulesTest, AMovingFighterIsNotLifted) {
    player->rb->SetVelocity({0, 0.2f, 0});
    const float before = Height();
    engine.RunFrames(10);
    EXPECT_GT(Height(), before);
    EXPECT_LT(Height(), before + 0.2f * 0.2f + 0.01f) << "it moved on its own, with no lift";
}

TEST_F(ArenaRulesTest, ABodyIsHeldInTheArenasPlaneUnlessKinematicOrStatic) {
    player.object->AddComponentWith<KeepInPlane>([&](KeepInPlane& k) { k.body = player->rb; });
    Rigidbody& rb = *player->rb;
    rb.SetPosition({-3, 0, 0.4f});
    rb.SetVelocity({1, 0, 2});
    engine.RunFrame();
    EXPECT_EQ(rb.Position().z, 0);
    EXPECT_EQ(rb.Velocity().z, 0);
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-4f);

    rb.isKinematic = true;
    rb.SetPosition({-3, 0, 0.4f});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(rb.Position().z, 0.4f) << "kinematic";
    rb.isKinematic = false;
    player.object->SetStatic(true);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(rb.Position().z, 0.4f) << "static";
}

}  // namespace
}  // namespace GameTesting
