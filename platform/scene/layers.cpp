/*
 * Maps layer names to indexes and back over a fixed table, where an empty string marks an unnamed
 * layer.
 */
#include "platform/scene/layers.h"

namespace Platform {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
    // Without this an empty name would match the first unnamed slot, such as index 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int index) const {
    if (index < 0 || index >= Count) return {};
    return names_[static_cast<size_t>(index)];
}

void Layers::SetName(int index, std::string name) {
    if (index < 0 || index >= Count) return;
    names_[static_cast<size_t>(index)] = std::move(name);
}

}  // namespace Platform
