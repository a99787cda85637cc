#pragma once

#include "framework/pool/i_pool_instantiator.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Creates copies with the engine's Instantiate and destroys them with its Destroy.
class PoolInstantiatorStandart : public Platform::Component, public IPoolInstantiator {
public:
    /// The copy comes into being in the template's own active state, then takes `isActive`.
    Platform::SceneObject* Create(const Platform::SceneObject& template_, Platform::Vec3 position,
                                  Platform::Quat rotation, bool isActive,
                                  Platform::SceneObject* parent) override;
    void Destruct(Platform::SceneObject& go, float time) override;
};

}  // namespace Vorn
