#include "physics_fixture.h"

namespace physics_test {
namespace {

using CollisionTest = PhysicsTest;

// A root with a rigid body and body-part colliders below it, as the fighters are built.
struct Figure {
    SceneObject* root;
    Rigidbody* body;
};

TEST_F(CollisionTest, ContactBeginsOncePerTouchAndNamesTheTouchedChild) {
    BoxCollider& floor = Floor();
    Reporter& floorLog = floor.GetObject().AddComponent<Reporter>();
    SceneObject& fighter = Object("Fighter", {0, 3, 0});
    Rigidbody& rb =
        fighter.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.freezeRotation = true; });
    Reporter& log = fighter.AddComponent<Reporter>();
    Box("3HEAD", {0, 1, 0}, {0.4f, 0.4f, 0.4f}, &fighter);
    Box("2LL", {0.3f, -1, 0}, {0.2f, 1, 0.2f}, &fighter);  // lowest part
    Box("2RL", {-0.3f, -0.9f, 0}, {0.2f, 1, 0.2f}, &fighter);

    Steps(150);
    ASSERT_EQ(log.contacts.size(), 1u);
    const Reporter::Contact& c = log.contacts[0];
    EXPECT_EQ(c.thisCollider, "2LL");
    EXPECT_EQ(c.otherCollider, "Floor");
    EXPECT_EQ(c.otherObject, "Floor");
    EXPECT_EQ(c.otherBody, nullptr);
    // A point on the leg's sole, the normal pointing away from the floor.
    EXPECT_NEAR(c.point.y, c.thisPosition.y - 0.5f, 0.01f);
    EXPECT_NEAR(c.point.x, c.thisPosition.x, 0.11f);
    EXPECT_NEAR(c.point.z, c.thisPosition.z, 0.11f);
    ExpectNear(c.normal, {0, 1, 0}, 1e-3f);

    ASSERT_EQ(floorLog.contacts.size(), 1u);
    const Reporter::Contact& f = floorLog.contacts[0];
    EXPECT_EQ(f.thisCollider, "Floor");
    EXPECT_EQ(f.otherCollider, "2LL");
    EXPECT_EQ(f.otherObject, "Fighter");
    EXPECT_EQ(f.otherBody, &rb);
    ExpectNear(f.normal, {0, -1, 0}, 1e-3f);

    // Lifted and dropped again: a new touch.
    rb.SetPosition({0, 3, 0});
    Steps(150);
    EXPECT_EQ(log.contacts.size(), 2u);
    EXPECT_EQ(floorLog.contacts.size(), 2u);
}

TEST_F(CollisionTest, FightersMeetingInMidAirEachNameTheirOwnPart) {
    Physics::SetGravity(Vec3::Zero());
    auto figure = [&](const std::string& name, float x, float direction,
                      const std::string& striker) {
        SceneObject& root = Object(name, {x, 5, 0});
        Rigidbody& rb =
            root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.freezeRotation = true; });
        root.AddComponent<Reporter>();
        Box("2SPINE", {0, 0, 0}, {0.5f, 1, 0.3f}, &root);
        // The striking part reaches towards the other figure.
        Box(striker, {direction * 0.7f, 0.2f, 0}, {0.6f, 0.15f, 0.15f}, &root);
        rb.SetVelocity({direction * 3, 0, 0});
        return Figure{&root, &rb};
    };
    Figure player = figure("Player", -2, 1, "3RA");
    Figure opponent = figure("IICharacter", 2, -1, "1RA");
    opponent.root->GetTransform().SetPosition({2, 5.1f, 0});  // arms cross slightly offset

    Steps(60);
    auto& p = player.root->GetComponent<Reporter>()->contacts;
    auto& o = opponent.root->GetComponent<Reporter>()->contacts;
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(p[0].thisCollider, "3RA");
    EXPECT_EQ(p[0].otherCollider, "1RA");
    EXPECT_EQ(p[0].otherObject, "IICharacter");
    EXPECT_EQ(p[0].otherBody, opponent.body);
    EXPECT_EQ(o[0].thisCollider, "1RA");
    EXPECT_EQ(o[0].otherCollider, "3RA");
    EXPECT_EQ(o[0].otherBody, player.body);
    // They stopped each other rather than passing through.
    EXPECT_LT(player.root->GetTransform().Position().x, opponent.root->GetTransform().Position().x);
}

TEST_F(CollisionTest, DestroyingBodiesInsideAContactHookIsSafe) {
    BoxCollider& floor = Floor();
    Reporter& floorLog = floor.GetObject().AddComponent<Reporter>();
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 3; ++i) {
        SceneObject& ball = Ball("Ball" + std::to_string(i), {i * 2.0f, 1, 0}, 0.5f).GetObject();
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<Reporter>();
        balls.push_back(&ball);
    }
    // All three land in the same step; the first report destroys every ball at once.
    floorLog.onContact = [&](const Collision&) {
        for (SceneObject* b : balls)
            engine.DestroyImmediate(*b);
    };
    Steps(60);
    EXPECT_EQ(floorLog.contacts.size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({2, 0.5f, 0}, 0.4f).empty());
}

TEST_F(CollisionTest, DeactivatingAndDisablingInsideAContactHookIsSafe) {
    BoxCollider& floor = Floor();
    floor.GetObject().AddComponent<Reporter>();
    std::vector<Reporter*> logs;
    for (int i = 0; i < 3; ++i) {
        SceneObject& ball = Ball("Ball" + std::to_string(i), {i * 2.0f, 1, 0}, 0.5f).GetObject();
        ball.AddComponent<Rigidbody>();
        logs.push_back(&ball.AddComponent<Reporter>());
    }
    // The first ball to hear of its landing hides itself and switches the floor off.
    logs[0]->onContact = [&](const Collision& c) {
        c.contacts.front().thisCollider->GetObject().SetActive(false);
        floor.SetEnabled(false);
    };
    Steps(5);
    Steps(30);
    EXPECT_EQ(logs[0]->contacts.size(), 1u);
    // The other balls' reports of that step still arrive; then they fall through.
    EXPECT_EQ(logs[1]->contacts.size(), 1u);
    EXPECT_LT(logs[1]->GetTransform().Position().y, 0.0f);
    EXPECT_FALSE(logs[0]->GetObject().ActiveSelf());
}

// Launches what lands on it, as the game's trampolines do.
class Launcher : public Component {
public:
    std::vector<Vec3> launches;

protected:
    void OnCollisionEnter(const Collision& c) override {
        c.rigidbody->SetVelocity(Vec3::Zero());
        c.rigidbody->AddForce({1, 4, 0}, ForceMode::Impulse);
        launches.push_back(c.rigidbody->Velocity());
        // The landing part switches off while in the air.
        c.contacts.front().otherCollider->SetEnabled(false);
    }
};

TEST_F(CollisionTest, ContactHookLaunchesTheBody) {
    Launcher& trampoline =
        Box("Trampoline", {0, -0.1f, 0}, {3, 0.2f, 3}).GetObject().AddComponent<Launcher>();
    SceneObject& fighter = Object("Player", {0, 2, 0});
    Rigidbody& rb = fighter.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = true;
        r.freezeRotation = true;
    });
    CapsuleCollider& feet = Object("Feet", {0, -0.5f, 0}, &fighter)
                                .AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
                                    c.radius = 0.3f;
                                    c.height = 1;
                                });
    Steps(10);
    EXPECT_TRUE(trampoline.launches.empty());  // held until released
    rb.isKinematic = false;
    ASSERT_TRUE(engine.RunUntil([&] { return !trampoline.launches.empty(); }, 100));
    EXPECT_EQ(trampoline.launches[0], (Vec3{1, 4, 0}));
    EXPECT_FALSE(feet.Enabled());
    const int64_t launched = engine.GetTime().PhysicsStepCount();
    Steps(10);
    EXPECT_GT(rb.Position().y, 1.0f);  // on its way up
    // Back on, the feet land again after a flight of 2 × 4 / 9.81 s.
    feet.SetEnabled(true);
    ASSERT_TRUE(engine.RunUntil([&] { return trampoline.launches.size() == 2; }, 100));
    EXPECT_NEAR(engine.GetTime().PhysicsStepCount() - launched, 41, 2);
}

TEST_F(CollisionTest, DisabledColliderTakesNoPart) {
    Floor().SetEnabled(false);
    Rigidbody& rb = Ball("Ball", {0, 1, 0}, 0.5f).GetObject().AddComponent<Rigidbody>();
    Steps(50);
    EXPECT_LT(rb.Position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test
