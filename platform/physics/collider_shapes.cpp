/*
 * Turns collider descriptions into Bullet shapes and measures how thin they are. BuildShape bakes
 * size and scale into the shape, dropping signs and enforcing a minimum thickness, so mirrored or
 * flat objects still get a volume. RebuildBody passes the results to InnerRadius for its
 * continuous detection.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_records.h"

namespace Platform::PhysicsDetail {

namespace {
// Below this a dimension is degenerate; Bullet needs some thickness.
constexpr float kMinDimension = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, Vec3 scale) {
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half(std::max(kMinDimension, std::fabs(s.size.x) * a.x * 0.5f),
                           std::max(kMinDimension, std::fabs(s.size.y) * a.y * 0.5f),
                           std::max(kMinDimension, std::fabs(s.size.z) * a.z * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; keep it well inside thin boxes.
            box->setMargin(std::min(kDefaultMargin, 0.25f * half[half.minAxis()]));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest scale counts: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            float r = std::max(kMinDimension, std::fabs(s.radius) * std::max({a.x, a.y, a.z}));
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
            float across = axis == 0   ? std::max(a.y, a.z)
                           : axis == 1 ? std::max(a.x, a.z)
                                       : std::max(a.x, a.y);
            float r = std::max(kMinDimension, std::fabs(s.radius) * across);
            // Bullet wants the length without caps: height 2 and radius 0.5 leave 1. A height
            // below the diameter leaves 0, a plain ball.
            float cylinder = std::max(0.0f, std::fabs(s.height) * along - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

float InnerRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            btVector3 half = box.getHalfExtentsWithMargin();
            return half[half.minAxis()];
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE:
            // Valid for all three axes, as the X and Z capsules derive from btCapsuleShape.
            return static_cast<const btCapsuleShape&>(shape).getRadius();
        default:
            return 0;
    }
}

}  // namespace Platform::PhysicsDetail
