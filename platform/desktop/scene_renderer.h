#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/desktop/antialiased_frame.h"
#include "platform/desktop/body_interpolation.h"
#include "platform/desktop/particle_look.h"

namespace Platform {

class Engine;
class PrimitiveMesh;
struct Geometry;

/// Draws the 3D scene with OpenGL 3.3 core into the current framebuffer, in the stylised look
/// of the game: a sky graded from the sky material's colour (or the main camera's background)
/// down to a pale horizon; every visible PrimitiveMesh in its draw colour (so a renderer's slot
/// materials, hit marks included, colour their parts), toon-lit in bands by a key light over a
/// sky-and-ground ambient, with a rim light from behind, and linear distance fog; soft blob
/// shadows of outlined meshes (the fighters) on what lies below them; a dark outline around
/// them; a white flash on a part whose slot was struck; then the particles of playing effects
/// as soft camera-facing sprites. Moving rigid bodies are drawn between their physics steps
/// (BodyInterpolation); an impact frame (DrawHold) holds the outlined ones a moment. Needs a
/// current GL context for its whole life.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and builds the meshes; false with the reason in `error`.
    bool Init(std::string& error);

    /// Draws the engine's scene over a viewport of `width` x `height` pixels, each
    /// `windowScale` of a window pixel across (below 1 when drawn smaller than the window).
    void Draw(Engine& engine, int width, int height, float windowScale = 1);

    /// What the last Draw drew.
    int DrawnMeshes() const { return drawnMeshes_; }
    int DrawnParticles() const { return drawnParticles_; }
    int DrawnShadows() const { return drawnShadows_; }
    /// The pixels the outlined meshes of the last Draw cover (with a margin), to smooth.
    PixelRect OutlinedArea() const { return outlined_; }
    /// The sky colour the last Draw graded its sky from.
    Color ClearColor() const { return clear_; }

    /// The effects' style when the scene sets none (EffectLooks).
    EffectStyle particles;
    /// Outline width in pixels of the window.
    float outlinePixels = 2.5f;
    /// How long a struck part flashes, in seconds.
    float flashSeconds = 0.12f;

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    // One mesh as this frame draws it.
    struct Item {
        const Mesh* mesh = nullptr;
        PrimitiveMesh* source = nullptr;
        Vec3 position;
        Quat rotation;
        Vec3 extent;  // model scale of the shape's geometry
        Vec3 bounds;  // world size of the shape, on its own axes
        Color color;
        float flash = 0;
        bool outline = false;
    };
    // Where a lit program takes what changes from mesh to mesh.
    struct MeshUniforms {
        int model = -1, color = -1, flash = -1, rim = -1;
    };
    Mesh Upload(const Geometry& g);
    const Mesh& Capsule(float heightInDiameters);
    // The geometry of a shape and the model scale that gives it `extent` in the world.
    const Mesh* Shape(const PrimitiveMesh& mesh, Vec3 worldScale, float grow, Vec3& extent,
                      Vec3& bounds);
    void Free(Mesh& m);
    void Gather(Engine& engine);
    void Order();
    void DrawShadows(const float* viewProj);
    void DrawParticles(Engine& engine, const float* viewProj);
    void DrawSprites(const std::vector<float>& verts, const float* viewProj);

    unsigned setProgram_ = 0, characterProgram_ = 0, outlineProgram_ = 0;
    unsigned particleProgram_ = 0, skyProgram_ = 0;
    MeshUniforms setUniforms_, characterUniforms_;
    Mesh box_, sphere_;
    std::map<int, Mesh> capsules_;  // by height in hundredths of a diameter
    unsigned particleVao_ = 0, particleVbo_ = 0;
    unsigned skyVao_ = 0;
    std::vector<float> particleVerts_, shadowVerts_;
    std::vector<ParticleQuad> quads_;
    std::vector<Item> items_;
    std::vector<size_t> order_;  // solid items nearest first, then the see-through ones
    std::vector<float> orderKeys_;
    size_t solid_ = 0;
    BodyInterpolation motion_;
    // Where a hold (DrawHold) keeps the outlined meshes.
    struct Held {
        Vec3 position;
        Quat rotation;
    };
    std::unordered_map<const PrimitiveMesh*, Held> held_;
    Vec3 eyePos_, eyeRight_, eyeUp_;
    int drawnMeshes_ = 0, drawnParticles_ = 0, drawnShadows_ = 0;
    Color clear_;
    PixelRect outlined_;
};

}  // namespace Platform
