/*
 * Queries a sphere against box and sphere colliders and compares the resulting list exactly, so
 * both membership and order count. The first test varies mask and radius, including zero and
 * negative ones. The second hangs two boxes under one kinematic body and expects each collider
 * itself, not the body, in the result.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using OverlapTest = PhysicsTest;

TEST_F(OverlapTest, HonoursTheLayerMask) {
    engine.GetLayers().SetName(8, "Unit");
    const int unit = engine.GetLayers().NameToLayer("Unit");
    BoxCollider& a = Box("A", {0, 0, 0}, {1, 1, 1});
    SphereCollider& b = Ball("B", {1.5f, 0, 0}, 0.5f);
    b.GetObject().SetLayer(unit);
    BoxCollider& zone = Box("Zone", {0, 1, 0}, {1, 1, 1});
    zone.isTrigger = true;
    zone.GetObject().SetLayer(unit);
    Box("Far", {10, 0, 0}, {1, 1, 1}).GetObject().SetLayer(unit);

    // In the order they were enabled, triggers included.
    std::vector<Collider*> all = world.OverlapSphere({0.8f, 0.4f, 0}, 0.6f);
    // The sphere's centre is 0.3 from A's face at x = 0.5, about 0.32 from Zone's edge and about
    // 0.81 from B's centre, less than the radii's sum of 1.1. Far is out of reach.
    EXPECT_EQ(all, (std::vector<Collider*>{&a, &b, &zone}));
    std::vector<Collider*> units = Physics::OverlapSphere({0.8f, 0.4f, 0}, 0.6f, 1u << unit);
    EXPECT_EQ(units, (std::vector<Collider*>{&b, &zone}));
    EXPECT_EQ(world.OverlapSphere({0.8f, 0.4f, 0}, 0.6f, 1u << 3), (std::vector<Collider*>{}));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1).empty());
    // A radius of zero still finds what contains the point.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0), (std::vector<Collider*>{&a}));
}

TEST_F(OverlapTest, SeesCompoundChildrenOnceEach) {
    SceneObject& root = Object("Body", {0, 5, 0});
    root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    BoxCollider& left = Box("L", {-0.3f, 0, 0}, {0.5f, 0.5f, 0.5f}, &root);
    BoxCollider& right = Box("R", {0.3f, 0, 0}, {0.5f, 0.5f, 0.5f}, &root);
    Steps(1);
    EXPECT_EQ(world.OverlapSphere({0, 5, 0}, 0.2f), (std::vector<Collider*>{&left, &right}));
    // R spans x 0.05 to 0.55 and L ends at -0.05, so this small sphere touches R alone.
    EXPECT_EQ(world.OverlapSphere({0.5f, 5, 0}, 0.02f), (std::vector<Collider*>{&right}));
}

}  // namespace
}  // namespace physics_test
