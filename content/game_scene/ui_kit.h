#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

/// Small makers of the scene's widgets. Positions are pixels from the anchor point of the
/// parent's rectangle to the widget's centre (anchor (0.5, 0.5): the parent's centre).
namespace UiKit {

struct Spot {
    Platform::Vec2 position;
    Platform::Vec2 size;
    Platform::Vec2 anchor{0.5f, 0.5f};
};

/// An object with a rectangle at `spot`.
Platform::SceneObject& Widget(Platform::Engine& e, Platform::SceneObject& parent,
                              const std::string& name, const Spot& spot);
/// A full-screen panel with a shade that stops the pointer from reaching what lies beneath;
/// it keeps to the screen's size, whatever the window's shape.
Platform::SceneObject& Panel(Platform::Engine& e, Platform::SceneObject& parent,
                             const std::string& name, Platform::Color shade);
/// A text label; `hit` false lets the pointer through.
Platform::Text& Label(Platform::Engine& e, Platform::SceneObject& parent, const std::string& name,
                      const Spot& spot, const std::string& text, int fontSize, bool hit = false);
/// An image (a named sprite, or a plain colour).
Platform::Image& Picture(Platform::Engine& e, Platform::SceneObject& parent,
                         const std::string& name, const Spot& spot, const std::string& sprite,
                         Platform::Color color = Platform::Color::White());
/// A button with a background image and a centred caption (a child named "<name>Text").
Platform::Button& MakeButton(Platform::Engine& e, Platform::SceneObject& parent,
                             const std::string& name, const Spot& spot, const std::string& caption,
                             const std::string& sprite = "Button");

}  // namespace UiKit
