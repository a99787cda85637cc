#pragma once

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace Platform {

enum class PrimitiveShape { Box, Capsule, Sphere };

/// Simple geometry for the content and the desktop drawing, centred on its object and scaled
/// with it. Box: `size` is the full extent. Sphere: diameter `size.x`. Capsule: diameter
/// `size.x`, total height `size.y` along the local y axis.
class PrimitiveMesh : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size = Vec3::One();
    /// The colour when no renderer is named.
    Color color = Color::White();
    /// The renderer whose material slot colours this mesh (a body's skinned mesh renderer, or
    /// the object's own mesh renderer); unset: `color`.
    Handle<Renderer> renderer;
    int materialSlot = 0;

    /// The colour to draw with: the named renderer's slot material, else `color`.
    Color DrawColor() const;
    /// Drawn at all: this component active and enabled, and its renderer (when one is named)
    /// alive, active and enabled.
    bool Visible() const;
};

}  // namespace Platform
