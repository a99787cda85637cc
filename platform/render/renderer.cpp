#include "platform/render/renderer.h"

namespace Platform {

MaterialRef Renderer::GetMaterial(int slot) const {
    if (slot < 0 || slot >= MaterialCount()) return nullptr;
    return materials_[static_cast<size_t>(slot)];
}

void Renderer::SetMaterial(MaterialRef material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
}

}  // namespace Platform
