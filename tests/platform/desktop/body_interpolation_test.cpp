#include "platform/desktop/body_interpolation.h"

#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace {

using namespace Platform;

struct Flier {
    SceneObject* root;
    SceneObject* limb;
    Rigidbody* body;
};

Flier MakeFlier(Engine& engine, const char* name, Vec3 velocity, bool kinematic = false) {
    SceneObject& root = engine.CreateObject(name);
    root.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
    Rigidbody& body = root.AddComponentWith<Rigidbody>([&](Rigidbody& r) {
        r.useGravity = false;
        r.isKinematic = kinematic;
    });
    SceneObject& limb = engine.CreateObject("Limb", &root);
    limb.GetTransform().SetLocalPosition({0, 1, 0});
    engine.RunFrame();
    body.SetVelocity(velocity);
    return {&root, &limb, &body};
}

Vec3 Drawn(const BodyInterpolation& motion, const SceneObject& o) {
    Vec3 p = o.GetTransform().Position();
    Quat q = o.GetTransform().Rotation();
    motion.Apply(o, p, q);
    return p;
}

// Physics at 50 Hz under frames at 60 Hz: one frame in six runs no step. Drawn, every frame
// moves on, by about the same distance, a step behind the simulation at most; what hangs
// below the body moves with it.
TEST(BodyInterpolationTest, EveryDrawnFrameOfAMovingBodyMoves) {
    Engine engine;
    Flier f = MakeFlier(engine, "Flier", {3, 0, 0});
    BodyInterpolation motion;
    float last = -1e9f;
    int stillFramesLive = 0;
    float lastLive = f.root->GetTransform().Position().x;
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame();
        motion.Update(engine);
        const float live = f.root->GetTransform().Position().x;
        if (live == lastLive) ++stillFramesLive;
        lastLive = live;
        const Vec3 limb = Drawn(motion, *f.limb);
        EXPECT_NEAR(limb.y, 1, 1e-4f);
        if (i > 1) {
            EXPECT_GT(limb.x - last, 3.0f / 60 * 0.7f) << "frame " << i;
            EXPECT_LT(limb.x - last, 3.0f / 60 * 1.3f) << "frame " << i;
            EXPECT_LE(limb.x, live + 1e-4f);
            EXPECT_GE(limb.x, live - 3 * 0.02f - 1e-4f);
        }
        last = limb.x;
    }
    EXPECT_GE(stillFramesLive, 9);  // what the blending hides
}

// A body put somewhere by hand (a restart) is drawn there at once, not swept across; a
// kinematic body and an object under no body are drawn where they are.
TEST(BodyInterpolationTest, PlacedAndKinematicBodiesAreDrawnWhereTheyAre) {
    Engine engine;
    Flier f = MakeFlier(engine, "Flier", {3, 0, 0});
    Flier k = MakeFlier(engine, "Held", {}, true);
    SceneObject& loose = engine.CreateObject("Loose");
    BodyInterpolation motion;
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame();
        motion.Update(engine);
    }
    f.root->GetTransform().SetPosition({50, 0, 0});
    k.root->GetTransform().SetPosition({-7, 2, 0});
    loose.GetTransform().SetPosition({4, 4, 4});
    engine.RunFrames(2);  // a step has run
    motion.Update(engine);
    EXPECT_NEAR(Drawn(motion, *f.root).x, f.root->GetTransform().Position().x, 1e-4f);
    EXPECT_EQ(Drawn(motion, *k.limb), k.limb->GetTransform().Position());
    EXPECT_EQ(Drawn(motion, loose), (Vec3{4, 4, 4}));
}

}  // namespace
