#pragma once

#include "framework/values/cascade_modifier.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// A cascade of floats, as scene content names it.
class CascadeModifierFloat : public CascadeModifier<float> {
public:
    using CascadeModifier<float>::CascadeModifier;
};

/// A cascade of integers.
class CascadeModifierInt : public CascadeModifier<int> {
public:
    using CascadeModifier<int>::CascadeModifier;
};

/// A cascade of scene object references.
class CascadeModifierSceneObject : public CascadeModifier<Platform::Handle<Platform::SceneObject>> {
public:
    using CascadeModifier<Platform::Handle<Platform::SceneObject>>::CascadeModifier;
};

}  // namespace Vorn
