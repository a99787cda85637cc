// The part of the auxiliary utilities that asks the physics: a library of its own, so that the
// rest of the framework's core links no physics.
#include "framework/catalogues/game_values.h"
#include "framework/core/auxiliary_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace Vorn {

using Platform::Vec3;

// Returns null when no object in the sphere carries a matching tag.
Platform::SceneObject* AuxiliarySystem::FindNearestTarget(
    Vec3 rootPoint, float searchRange, const std::vector<std::string>& targetTags) {
    // The sphere sits at zeroLevel, while distances are measured from rootPoint itself, height
    // included.
    const Vec3 center{rootPoint.x, GameValues::zeroLevel, rootPoint.z};
    Platform::SceneObject* nearest = nullptr;
    float best = 0;
    for (Platform::SceneObject* object :
         OverlapSphereObjects(center, searchRange, GameValues::ReturnUnitLayerMask())) {
        if (!CompareTags(object->Tag(), targetTags)) continue;
        float distance = (object->GetTransform().Position() - rootPoint).SqrMagnitude();
        // Squared lengths rank as lengths do: 9 beats 16 just as 3 beats 4. The null test admits
        // the first match, as best starts at 0; on a tie the earlier object stays.
        if (!nearest || distance < best) {
            nearest = object;
            best = distance;
        }
    }
    return nearest;
}

// Objects follow the order of the returned colliders, and one with several colliders among them
// appears once for each.
std::vector<Platform::SceneObject*> AuxiliarySystem::OverlapSphereObjects(Platform::Vec3 center,
                                                                          float radius,
                                                                          int32_t layerMask) {
    std::vector<Platform::SceneObject*> objects;
    for (Platform::Collider* collider :
         Platform::Physics::OverlapSphere(center, radius, static_cast<uint32_t>(layerMask)))
        objects.push_back(&collider->GetObject());
    return objects;
}

}  // namespace Vorn
