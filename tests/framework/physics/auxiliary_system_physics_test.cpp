#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/auxiliary_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

using namespace Vorn;
using namespace Platform;

namespace {

TEST(AuxiliarySystemTest, FindNearestTargetInRangeOnTheUnitLayer) {
    Engine engine;
    engine.GetLayers().SetName(8, "Unit");
    auto unit = [&](const char* name, const char* tag, Vec3 p, int layer = 8) {
        SceneObject& o = engine.CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(p);
        o.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 0.25f; });
        return &o;
    };
    SceneObject* low = unit("Low", "Enemy", {0, -0.9f, 0});
    SceneObject* high = unit("High", "Enemy", {1.0f, 0.5f, 0});
    unit("Friend", "Player", {0.1f, 0, 0});
    unit("Scenery", "Enemy", {0, 0, 0.2f}, 9);
    unit("Far", "Enemy", {5, 0, 0});
    engine.RunFor(0.1);  // the query sees the placements of the last physics step

    const std::vector<std::string> enemies = {"Enemy"};
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget(Vec3{0, 0, 0}, 2, enemies), low);
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget(Vec3{0, 3, 0}, 2, enemies), high)
        << "the sphere sits at ground level, the distance counts from the root point";
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget(Vec3{0, 3, 0}, 2, {"Boss"}), nullptr);
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget(Vec3{8, 0, 0}, 2, enemies), nullptr);
}

}  // namespace
