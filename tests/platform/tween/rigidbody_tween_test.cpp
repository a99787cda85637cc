/*
 * Runs a tween on a physics body inside a small engine and checks its completion and the body's
 * final position.
 */
#include "platform/tween/rigidbody_tween.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

TEST(RigidbodyTweenTest, MovesAKinematicBodyThroughThePhysicsStep) {
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    SceneObject& fighter = engine.CreateObject("Player");
    fighter.GetTransform().SetPosition({-3, 1, 0});
    fighter.AddComponent<BoxCollider>();
    Rigidbody& body = fighter.AddComponentWith<Rigidbody>([](Rigidbody& rb) {
        // Kinematic and without gravity, the body moves only by the tween, so y must still be 1 at
        // the end.
        rb.isKinematic = true;
        rb.useGravity = false;
    });
    bool done = false;
    MoveX(engine.System<Tweens>(), body, 0, 3).OnComplete([&] { done = true; });
    // 150 frames of 0.02 s cover the tween's 3 s.
    engine.RunFrames(150);
    EXPECT_TRUE(done);
    engine.RunFrames(2);  // the last move lands with the next step
    EXPECT_NEAR(body.Position().x, 0, 1e-4);
    EXPECT_NEAR(body.Position().y, 1, 1e-4);
}

}  // namespace
