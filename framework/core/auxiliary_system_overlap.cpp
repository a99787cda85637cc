/*
 * Turns a physics sphere query into the list of objects that own the colliders hit.
 */
#include "framework/core/auxiliary_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace Vorn {

std::vector<Platform::SceneObject*> AuxiliarySystem::OverlapSphereObjects(Platform::Vec3 center,
                                                                          float radius,
                                                                          int32_t layerMask) {
    std::vector<Platform::SceneObject*> objects;
    // An object with several overlapping colliders is listed once per collider, so callers must
    // tolerate repeats.
    for (Platform::Collider* collider :
         Platform::Physics::OverlapSphere(center, radius, static_cast<uint32_t>(layerMask)))
        objects.push_back(&collider->GetObject());
    return objects;
}

}  // namespace Vorn
