#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/scene/engine.h"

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

void Renderer::Flash(int slot) {
    if (slot < 0 || slot > 255) return;
    const auto i = static_cast<size_t>(slot);
    // Room for every slot at the first flash: a later blow on another part finds its place.
    if (flashes_.size() <= i) flashes_.resize(std::max(i + 1, materials_.size()), -1);
    flashes_[i] = GetEngine().GetTime().UnscaledTimeSinceStart();
}

double Renderer::FlashedAt(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= flashes_.size()) return -1;
    return flashes_[static_cast<size_t>(slot)];
}

}  // namespace Platform
