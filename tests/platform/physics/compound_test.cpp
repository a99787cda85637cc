#include "physics_fixture.h"

namespace physics_test {
namespace {

using CompoundTest = PhysicsTest;

std::vector<std::string> Names(const std::vector<Collider*>& list) {
    std::vector<std::string> out;
    for (Collider* c : list)
        out.push_back(c->Name());
    return out;
}

using NameList = std::vector<std::string>;

// Writes a fixed joint angle every step, as the fighters' pose writer does.
class PoseWriter : public Component {
public:
    Transform* joint = nullptr;
    Vec3 angles;

protected:
    void FixedUpdate() override { joint->SetLocalEulerAngles(angles); }
};

TEST_F(CompoundTest, ChildCollidersFollowARotatedJoint) {
    SceneObject& root = Object("Fighter", {0, 5, 0});
    Rigidbody& rb = root.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.useGravity = false;
        r.freezeRotation = true;
    });
    Reporter& log = root.AddComponent<Reporter>();
    Box("2SPINE", {0, 0, 0}, {0.4f, 1, 0.3f}, &root);
    SceneObject& shoulder = Object("RS", {0.5f, 0.5f, 0}, &root);
    Box("3RA", {0, -0.5f, 0}, {0.2f, 1, 0.2f}, &shoulder);  // hangs down from the shoulder
    Steps(1);
    EXPECT_EQ(Names(world.OverlapSphere({0.5f, 5, 0}, 0.05f)), NameList{"3RA"});

    // Raised sideways: the arm now reaches out along +x at shoulder height.
    root.AddComponentWith<PoseWriter>([&](PoseWriter& p) {
        p.joint = &shoulder.GetTransform();
        p.angles = {0, 0, 90};
    });
    Steps(1);
    EXPECT_TRUE(world.OverlapSphere({0.5f, 5, 0}, 0.05f).empty());
    EXPECT_EQ(Names(world.OverlapSphere({1.3f, 5.5f, 0}, 0.05f)), NameList{"3RA"});

    // Only the raised arm reaches a wall the body drifts towards.
    Box("Wall", {2.2f, 5.5f, 0}, {0.2f, 0.4f, 2});
    rb.SetVelocity({1, 0, 0});
    Steps(60);
    ASSERT_EQ(log.contacts.size(), 1u);
    EXPECT_EQ(log.contacts[0].thisCollider, "3RA");
    EXPECT_EQ(log.contacts[0].otherCollider, "Wall");
    EXPECT_NEAR(log.contacts[0].point.x, 2.1f, 0.02f);
}

// The sync skips what did not move: a change after quiet steps, anywhere between a collider
// and its frame or in its fields, must still reach the simulation.
TEST_F(CompoundTest, ChangesAfterQuietStepsReachTheSimulation) {
    SceneObject& root = Object("Fighter", {0, 5, 0});
    root.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.useGravity = false;
        r.freezeRotation = true;
    });
    SceneObject& shoulder = Object("RS", {0.5f, 0.5f, 0}, &root);
    BoxCollider& arm = Box("3RA", {0, -0.5f, 0}, {0.2f, 1, 0.2f}, &shoulder);
    SceneObject& stand = Object("Stand", {5, 0, 0});
    Box("Wall", {0, 1, 0}, {0.2f, 0.4f, 2}, &stand);
    auto at = [&](Vec3 p) { return Names(world.OverlapSphere(p, 0.05f)); };
    Steps(10);
    ASSERT_EQ(at({0.5f, 5, 0}), NameList{"3RA"});

    shoulder.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the joint above the collider
    Steps(10);
    EXPECT_EQ(at({1.3f, 5.5f, 0}), NameList{"3RA"});
    arm.center = {0, 1, 0};  // the collider's own field: back across the shoulder
    Steps(10);
    EXPECT_EQ(at({-0.3f, 5.5f, 0}), NameList{"3RA"});
    arm.size = {0.2f, 3, 0.2f};  // its shape
    Steps(10);
    EXPECT_EQ(at({-1.3f, 5.5f, 0}), NameList{"3RA"});
    root.GetTransform().SetLocalScale({2, 2, 2});  // the body's scale
    Steps(10);
    EXPECT_EQ(at({-2.8f, 6, 0}), NameList{"3RA"});

    // A static collider moved through its parent after quiet steps.
    EXPECT_EQ(at({5, 1, 0}), NameList{"Wall"});
    stand.GetTransform().SetPosition({8, 0, 0});
    Steps(1);
    EXPECT_TRUE(at({5, 1, 0}).empty());
    EXPECT_EQ(at({8, 1, 0}), NameList{"Wall"});
}

TEST_F(CompoundTest, MembershipFollowsTheHierarchy) {
    SceneObject& root = Object("Body", {0, 0, 0});
    Rigidbody& rb = root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    Ball("A", {0, 0, 0}, 0.5f, &root);
    rb.SetVelocity({0, 0, 1});
    Steps(50);  // at z = 1
    // A collider enabled later joins the moving body.
    SphereCollider& late = Ball("B", {3, 0, 0}, 0.5f, &root);
    Steps(50);  // at z = 2
    EXPECT_EQ(Names(world.OverlapSphere({3, 0, 2}, 0.1f)), NameList{"B"});
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 2}, 0.1f)), NameList{"A"});

    // A disabled body takes its colliders along; without any body they are static.
    rb.SetEnabled(false);
    EXPECT_TRUE(world.OverlapSphere({0, 0, 2}, 0.1f).empty());
    engine.DestroyImmediate(rb);
    Steps(10);
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 2}, 0.1f)), NameList{"A"});
    EXPECT_EQ(late.AttachedRigidbody(), nullptr);

    // Moved out from under a new body, a collider becomes static again.
    Rigidbody& again = root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    Steps(1);
    EXPECT_EQ(late.AttachedRigidbody(), &again);
    late.GetTransform().SetParent(nullptr);
    again.SetVelocity({0, 5, 0});
    Steps(20);
    EXPECT_EQ(Names(world.OverlapSphere({3, 0, 2}, 0.1f)), NameList{"B"});
    EXPECT_TRUE(world.OverlapSphere({0, 0, 2}, 0.1f).empty());
}

TEST_F(CompoundTest, ShapeFieldsAndScaleTakeEffect) {
    BoxCollider& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    EXPECT_TRUE(world.OverlapSphere({1.5f, 0, 0}, 0.1f).empty());
    box.size = {4, 1, 1};
    Steps(1);
    EXPECT_EQ(world.OverlapSphere({1.5f, 0, 0}, 0.1f).size(), 1u);
    box.center = {0, 3, 0};
    Steps(1);
    EXPECT_TRUE(world.OverlapSphere({1.5f, 0, 0}, 0.1f).empty());
    box.GetTransform().SetLocalScale({1, 2, 1});  // the centre scales too
    Steps(1);
    EXPECT_EQ(world.OverlapSphere({1.5f, 6.9f, 0}, 0.05f).size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({1.5f, 3, 0}, 0.05f).empty());
}

TEST_F(CompoundTest, CapsuleLiesAlongItsAxis) {
    SceneObject& o = Object("Capsule", {0, 0, 0});
    CapsuleCollider& c = o.AddComponentWith<CapsuleCollider>([](CapsuleCollider& k) {
        k.radius = 0.25f;
        k.height = 2;
        k.direction = 2;
    });
    Steps(1);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0.95f}, 0.01f).size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({0, 0.95f, 0}, 0.01f).empty());
    c.direction = 1;
    Steps(1);
    EXPECT_EQ(world.OverlapSphere({0, 0.95f, 0}, 0.01f).size(), 1u);
}

TEST_F(CompoundTest, NestedBodyMovesOnItsOwn) {
    SceneObject& root = Object("Base", {0, 5, 0});
    root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    Ball("Base", {0, 0, 0}, 0.5f, &root);
    SphereCollider& loose = Ball("Loose", {2, 0, 0}, 0.5f, &root);
    Rigidbody& own = loose.GetObject().AddComponent<Rigidbody>();
    Steps(25);
    EXPECT_EQ(root.GetTransform().Position(), (Vec3{0, 5, 0}));
    EXPECT_LT(loose.GetTransform().Position().y, 4.0f);
    EXPECT_EQ(loose.AttachedRigidbody(), &own);
}

TEST_F(CompoundTest, CopiesOfATemplateAreBodiesOfTheirOwn) {
    SceneObject& templ = engine.CreateTemplate("Crate");
    templ.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.mass = 3; });
    Box("Lid", {0, 0.5f, 0}, {1, 0.2f, 1}, &templ);
    Steps(5);
    EXPECT_TRUE(world.OverlapSphere({0, 0.5f, 0}, 0.1f).empty());  // templates never run

    SceneObject& a = engine.Instantiate(templ, {0, 10, 0}, Quat::Identity());
    SceneObject& b = engine.Instantiate(templ, {5, 10, 0}, Quat::Identity());
    Steps(10);
    EXPECT_LT(a.GetTransform().Position().y, 9.9f);
    EXPECT_EQ(a.GetTransform().Position().y, b.GetTransform().Position().y);
    EXPECT_EQ(a.GetComponent<Rigidbody>()->mass, 3);
    std::vector<Collider*> lid =
        world.OverlapSphere(b.GetTransform().Position() + Vec3{0, 0.5f, 0}, 0.05f);
    ASSERT_EQ(lid.size(), 1u);
    EXPECT_EQ(lid[0]->AttachedRigidbody(), b.GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace physics_test
