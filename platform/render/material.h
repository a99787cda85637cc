#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"

namespace Platform {

/// A surface look: a name and a main colour. Materials are assets, shared by reference: every
/// renderer holding one sees a change of its colour.
struct Material {
    std::string name;
    Color color = Color::White();
};

using MaterialRef = std::shared_ptr<Material>;

/// A new shared material.
inline MaterialRef MakeMaterial(std::string name, Color color = Color::White()) {
    return std::make_shared<Material>(Material{std::move(name), color});
}

}  // namespace Platform
