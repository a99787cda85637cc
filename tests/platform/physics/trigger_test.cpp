#include "physics_fixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    // A static trigger box of edge 2 at the origin.
    BoxCollider& Zone(const std::string& name = "Zone", Vec3 at = {0, 0, 0}) {
        BoxCollider& zone = Box(name, at, {2, 2, 2});
        zone.isTrigger = true;
        return zone;
    }
    // A body without gravity carrying one ball.
    Rigidbody& Mover(const std::string& name, Vec3 at, Vec3 velocity) {
        SceneObject& o = Ball(name, at, 0.25f).GetObject();
        Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
        rb.SetVelocity(velocity);
        return rb;
    }
};

TEST_F(TriggerTest, ReportsEnterAndLeaveToBothSides) {
    Reporter& zone = Zone().GetObject().AddComponent<Reporter>();
    Rigidbody& ball = Mover("Ball", {-3, 0, 0}, {5, 0, 0});
    Reporter& ballLog = ball.GetObject().AddComponent<Reporter>();
    std::vector<float> seenAt;
    zone.onTrigger = [&](Collider&) { seenAt.push_back(ball.Position().x); };
    Steps(60);
    EXPECT_EQ(zone.triggers, (Strings{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog.triggers, (Strings{"enter Zone", "exit Zone"}));
    // Exact: not before the ball touches the box, and within two steps of it.
    ASSERT_EQ(seenAt.size(), 1u);
    EXPECT_GE(seenAt[0], -1.25f);
    EXPECT_LE(seenAt[0], -1.25f + 0.2f);
    // The ball passed through.
    EXPECT_NEAR(ball.Position().x, 3, 1e-4f);
}

TEST_F(TriggerTest, SwitchedOffObjectsLeaveNoExitDisabledCollidersDo) {
    BoxCollider& zoneCollider = Zone();
    Reporter& zone = zoneCollider.GetObject().AddComponent<Reporter>();
    Rigidbody& ball = Mover("Ball", {0, 0, 0}, Vec3::Zero());
    Reporter& ballLog = ball.GetObject().AddComponent<Reporter>();
    Steps(2);
    EXPECT_EQ(zone.triggers, (Strings{"enter Ball"}));

    // Deactivated inside: no exit on either side; back on, a new enter.
    ball.GetObject().SetActive(false);
    Steps(2);
    EXPECT_EQ(zone.triggers, (Strings{"enter Ball"}));
    EXPECT_EQ(ballLog.triggers, (Strings{"enter Zone"}));
    ball.GetObject().SetActive(true);
    Steps(2);
    EXPECT_EQ(zone.triggers, (Strings{"enter Ball", "enter Ball"}));

    // The zone's own collider switched off on an active object: both sides hear of the leave.
    zoneCollider.SetEnabled(false);
    Steps(2);
    EXPECT_EQ(zone.triggers.back(), "exit Ball");
    EXPECT_EQ(ballLog.triggers, (Strings{"enter Zone", "enter Zone", "exit Zone"}));
    zoneCollider.SetEnabled(true);
    Steps(2);
    EXPECT_EQ(zone.triggers.back(), "enter Ball");

    // Destroyed inside: nothing to report.
    zone.triggers.clear();
    engine.DestroyImmediate(ball.GetObject());
    Steps(2);
    EXPECT_TRUE(zone.triggers.empty());
}

TEST_F(TriggerTest, EachColliderOfAnObjectEntersOnItsOwn) {
    Reporter& zone = Zone().GetObject().AddComponent<Reporter>();
    SceneObject& unit = Object("Unit", {-3, 0, 0});
    Rigidbody& rb = unit.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    unit.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.25f; });
    unit.AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.size = {0.5f, 0.5f, 0.5f};
        b.center = {-1, 0, 0};
    });
    rb.SetVelocity({5, 0, 0});
    Steps(30);  // both inside by now
    EXPECT_EQ(zone.triggers, (Strings{"enter Unit", "enter Unit"}));
}

TEST_F(TriggerTest, TriggerOnAMovingBodyMeetsStaticColliders) {
    Reporter& wall = Box("Wall", {3, 0, 0}, {1, 4, 4}).GetObject().AddComponent<Reporter>();
    SceneObject& body = Object("Body", {0, 0, 0});
    Rigidbody& rb = body.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    Reporter& bodyLog = body.AddComponent<Reporter>();
    Ball("Core", {0, 0, 0}, 0.2f, &body);
    SphereCollider& sensor = Ball("Sensor", {1, 0, 0}, 0.5f, &body);
    sensor.isTrigger = true;
    Reporter& sensorLog = sensor.GetObject().AddComponent<Reporter>();
    rb.SetVelocity({2, 0, 0});
    Steps(25);  // the sensor's edge reaches the wall at x = 2.5 after 0.5 s
    EXPECT_EQ(wall.triggers, (Strings{"enter Sensor"}));
    // Reported to the trigger's own object and to its body's object.
    EXPECT_EQ(sensorLog.triggers, (Strings{"enter Wall"}));
    EXPECT_EQ(bodyLog.triggers, (Strings{"enter Wall"}));
    EXPECT_TRUE(bodyLog.contacts.empty());  // a trigger stops nothing
    // Its own body's colliders never count.
    EXPECT_EQ(sensorLog.triggers.size(), 1u);
}

TEST_F(TriggerTest, StaticPairsReportNothing) {
    Reporter& zone = Zone().GetObject().AddComponent<Reporter>();
    Box("Post", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Zone("Other", {0.5f, 0, 0});
    Steps(5);
    EXPECT_TRUE(zone.triggers.empty());
}

TEST_F(TriggerTest, FlagChangesRoleAtTheNextStep) {
    BoxCollider& zoneCollider = Zone();
    Reporter& zone = zoneCollider.GetObject().AddComponent<Reporter>();
    Rigidbody& ball = Mover("Ball", {0, 3, 0}, {0, -5, 0});
    Steps(60);
    EXPECT_EQ(zone.triggers, (Strings{"enter Ball", "exit Ball"}));
    zoneCollider.isTrigger = false;
    ball.SetPosition({0, 3, 0});
    ball.SetVelocity({0, -5, 0});
    Steps(40);
    EXPECT_EQ(zone.contacts.size(), 1u);
    EXPECT_GT(ball.Position().y, 1.0f);  // stopped on top
}

}  // namespace
}  // namespace physics_test
