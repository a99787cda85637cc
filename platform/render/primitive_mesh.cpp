/*
 * Decides a primitive's colour and visibility, deferring to a renderer when one is named.
 */
#include "platform/render/primitive_mesh.h"

namespace Platform {

Color PrimitiveMesh::DrawColor() const {
    if (Renderer* r = renderer.Get())
        if (MaterialRef m = r->GetMaterial(materialSlot)) return m->color;
    return color;
}

bool PrimitiveMesh::Visible() const {
    if (!IsActiveAndEnabled()) return false;
    // IsSet separates a renderer never named from one since destroyed, which hides the mesh.
    if (!renderer.IsSet()) return true;
    Renderer* r = renderer.Get();
    return r && r->IsActiveAndEnabled();
}

}  // namespace Platform
