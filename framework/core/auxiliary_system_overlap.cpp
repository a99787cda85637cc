#include "framework/core/auxiliary_system.h"
#include "platform/core/log.h"

namespace Vorn {

// Overlap queries belong to the physics facility, which this build does not have yet: no
// collider overlaps anything until it does.
std::vector<Platform::SceneObject*> AuxiliarySystem::OverlapSphereObjects(Platform::Vec3, float,
                                                                          int32_t) {
    Platform::Log::Error("Sphere overlap queries need the physics facility");
    return {};
}

}  // namespace Vorn
