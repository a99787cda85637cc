#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Platform {

/// The 32 named layers of the project. Layers 0 "Default", 1 "TransparentFX",
/// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; content names the rest.
class Layers {
public:
    static constexpr int Count = 32;
    Layers();
    /// Index of the named layer, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    /// Name of the layer, empty for an unnamed or out-of-range index.
    std::string LayerToName(int index) const;
    void SetName(int index, std::string name);

private:
    std::array<std::string, Count> names_;
};

}  // namespace Platform
