#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// Really creates and destroys pooled objects; the pool picks one by spawn type.
class IPoolInstantiator {
public:
    virtual ~IPoolInstantiator() = default;

    /// A new copy of `template_` at a world placement, under `parent` (null: the scene root),
    /// with its active flag set to `isActive`. Null when no copy could be made.
    virtual Platform::SceneObject* Create(const Platform::SceneObject& template_,
                                          Platform::Vec3 position = {},
                                          Platform::Quat rotation = Platform::Quat{0, 0, 0, 0},
                                          bool isActive = true,
                                          Platform::SceneObject* parent = nullptr) = 0;
    /// Destroys `go`: below 0 seconds at once, else `time` scaled seconds later (0: at the end
    /// of this frame).
    virtual void Destruct(Platform::SceneObject& go, float time = 0) = 0;
};

}  // namespace Vorn
