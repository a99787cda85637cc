#pragma once

#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/scene/engine_system.h"

namespace Platform {

class Engine;

/// The scene-wide look: sky and linear distance fog. Obtained with
/// `engine.System<RenderSettings>()`; the desktop front end reads it every frame.
class RenderSettings : public EngineSystem {
public:
    explicit RenderSettings(Engine&) {}

    /// Drawn behind everything; null draws the camera's background colour.
    MaterialRef skybox;
    /// Whether distance fog is drawn at all.
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    /// Fog starts at this distance from the camera (world units)...
    float fogStartDistance = 0;
    /// ...and hides everything from this distance on.
    float fogEndDistance = 300;
};

}  // namespace Platform
