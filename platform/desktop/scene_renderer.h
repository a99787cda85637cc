#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/desktop/particle_look.h"

namespace Platform {

class Engine;
struct Geometry;

/// Draws the 3D scene with OpenGL 3.3 core into the current context's framebuffer: the clear
/// colour from the sky (or the main camera's background), every visible PrimitiveMesh in its
/// draw colour (so a renderer's slot materials, hit marks included, colour their parts) with a
/// light from above and linear distance fog, then the particles of playing effects as
/// camera-facing quads. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and builds the meshes; false with the reason in `error`.
    bool Init(std::string& error);

    /// Draws the engine's scene over a viewport of `width` x `height` pixels.
    void Draw(Engine& engine, int width, int height);

    /// What the last Draw drew.
    int DrawnMeshes() const { return drawnMeshes_; }
    int DrawnParticles() const { return drawnParticles_; }
    /// The colour the last Draw cleared to.
    Color ClearColor() const { return clear_; }

    ParticleLook particles;

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    Mesh Upload(const Geometry& g);
    const Mesh& Capsule(float heightInDiameters);
    void Free(Mesh& m);

    unsigned litProgram_ = 0, particleProgram_ = 0;
    Mesh box_, sphere_;
    std::map<int, Mesh> capsules_;  // by height in hundredths of a diameter
    unsigned particleVao_ = 0, particleVbo_ = 0;
    std::vector<float> particleVerts_;
    std::vector<ParticleQuad> quads_;
    int drawnMeshes_ = 0, drawnParticles_ = 0;
    Color clear_;
};

}  // namespace Platform
