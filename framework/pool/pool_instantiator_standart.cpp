/*
 * Creates and destroys pooled objects directly through the engine. Create does not return null,
 * because the engine hands back a reference.
 */
#include "framework/pool/pool_instantiator_standart.h"

#include "platform/scene/engine.h"

namespace Vorn {

Platform::SceneObject* PoolInstantiatorStandart::Create(const Platform::SceneObject& template_,
                                                        Platform::Vec3 position,
                                                        Platform::Quat rotation, bool isActive,
                                                        Platform::SceneObject* parent) {
    Platform::SceneObject& copy = GetEngine().Instantiate(template_, position, rotation, parent);
    copy.SetActive(isActive);
    return &copy;
}

void PoolInstantiatorStandart::Destruct(Platform::SceneObject& go, float time) {
    // A time of -1 destroys within the call, 0 leaves the object until the end of the frame, and
    // 2.5 waits 2.5 scaled seconds.
    if (time < 0)
        GetEngine().DestroyImmediate(go);
    else
        GetEngine().Destroy(go, time);
}

}  // namespace Vorn
