#include "platform/desktop/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/animation/particle_system.h"
#include "platform/desktop/primitive_geometry.h"
#include "platform/desktop/view_math.h"
#include "platform/render/camera.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace Platform {

namespace {

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uCamPos;
uniform vec3 uFog;  // on (0 or 1), start, end
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float light = 0.55 + 0.45 * max(dot(n, uLightDir), 0.0);
    vec3 c = uColor.rgb * light;
    if (uFog.x > 0.5) {
        float d = distance(vWorld, uCamPos);
        float f = clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, uColor.a);
}
)";

constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

unsigned Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLint U(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

// The renderer that decides whether a mesh shows: the one it names, else a renderer on its
// own object (a mesh renderer switched off hides its object).
bool Shows(const PrimitiveMesh& mesh) {
    if (!mesh.Visible()) return false;
    if (mesh.renderer.IsSet()) return true;
    const Renderer* own = mesh.GetComponent<Renderer>();
    return !own || own->IsActiveAndEnabled();
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    Free(box_);
    Free(sphere_);
    for (auto& [key, mesh] : capsules_)
        Free(mesh);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (litProgram_) glDeleteProgram(litProgram_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
}

bool SceneRenderer::Init(std::string& error) {
    litProgram_ = Link(kLitVertex, kLitFragment, error);
    if (!litProgram_) return false;
    particleProgram_ = Link(kParticleVertex, kParticleFragment, error);
    if (!particleProgram_) return false;
    box_ = Upload(MakeBoxGeometry());
    sphere_ = Upload(MakeSphereGeometry());

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

SceneRenderer::Mesh SceneRenderer::Upload(const Geometry& g) {
    std::vector<float> data;
    data.reserve(g.positions.size() * 6);
    for (size_t i = 0; i < g.positions.size(); ++i) {
        const Vec3 p = g.positions[i], n = g.normals[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)), g.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    m.count = static_cast<int>(g.indices.size());
    return m;
}

const SceneRenderer::Mesh& SceneRenderer::Capsule(float heightInDiameters) {
    const int key = std::max(100, static_cast<int>(std::lround(heightInDiameters * 100)));
    auto it = capsules_.find(key);
    if (it == capsules_.end())
        it = capsules_.emplace(key, Upload(MakeCapsuleGeometry(static_cast<float>(key) / 100)))
                 .first;
    return it->second;
}

void SceneRenderer::Free(Mesh& m) {
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    m = {};
}

void SceneRenderer::Draw(Engine& engine, int width, int height) {
    drawnMeshes_ = drawnParticles_ = 0;
    const RenderSettings& settings = engine.System<RenderSettings>();
    Camera* camera = Camera::Main(engine);

    clear_ = camera ? camera->backgroundColor : Color{0.19f, 0.3f, 0.47f, 1};
    if (settings.skybox) clear_ = settings.skybox->color;
    glViewport(0, 0, width, height);
    glClearColor(clear_.r, clear_.g, clear_.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    const Mat4 viewProj = CameraViewProjection(*camera);
    const Transform& eye = camera->GetTransform();
    const Vec3 eyePos = eye.Position();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // our left-handed meshes would need the winding flipped
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(litProgram_);
    glUniformMatrix4fv(U(litProgram_, "uViewProj"), 1, GL_FALSE, viewProj.Data());
    const Vec3 light = Vec3{-0.35f, 0.85f, -0.4f}.Normalized();
    glUniform3f(U(litProgram_, "uLightDir"), light.x, light.y, light.z);
    glUniform3f(U(litProgram_, "uCamPos"), eyePos.x, eyePos.y, eyePos.z);
    glUniform3f(U(litProgram_, "uFog"), settings.fog ? 1.0f : 0.0f, settings.fogStartDistance,
                settings.fogEndDistance);
    glUniform3f(U(litProgram_, "uFogColor"), settings.fogColor.r, settings.fogColor.g,
                settings.fogColor.b);
    const GLint modelLoc = U(litProgram_, "uModel");
    const GLint colorLoc = U(litProgram_, "uColor");

    for (PrimitiveMesh* mesh : engine.FindObjectsOfType<PrimitiveMesh>()) {
        if (!Shows(*mesh)) continue;
        const Transform& t = mesh->GetTransform();
        const Vec3 s = t.LossyScale();
        const Mesh* m = &box_;
        Vec3 extent = mesh->size;
        switch (mesh->shape) {
            case PrimitiveShape::Box:
                break;
            case PrimitiveShape::Sphere:
                m = &sphere_;
                extent = Vec3{1, 1, 1} * mesh->size.x;
                break;
            case PrimitiveShape::Capsule:
                m = &Capsule(mesh->size.x > 0 ? mesh->size.y / mesh->size.x : 1);
                extent = Vec3{1, 1, 1} * mesh->size.x;
                break;
        }
        const Mat4 model = Mat4::Placement(t.Position(), t.Rotation(),
                                           {s.x * extent.x, s.y * extent.y, s.z * extent.z});
        const Color c = mesh->DrawColor();
        glUniformMatrix4fv(modelLoc, 1, GL_FALSE, model.Data());
        glUniform4f(colorLoc, c.r, c.g, c.b, c.a);
        glBindVertexArray(m->vao);
        glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
        ++drawnMeshes_;
    }

    // Particles: camera-facing quads, blended over the meshes without writing depth.
    quads_.clear();
    for (ParticleSystem* effect : engine.FindObjectsOfType<ParticleSystem>()) {
        const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(effect->Name()));
        particles.Emit(*effect, seed, quads_);
    }
    if (!quads_.empty()) {
        const Vec3 right = eye.Right(), up = eye.Up();
        particleVerts_.clear();
        for (const ParticleQuad& q : quads_) {
            const Vec3 r = right * (q.size * 0.5f), u = up * (q.size * 0.5f);
            const Vec3 corners[6] = {q.position - r - u, q.position + r - u, q.position + r + u,
                                     q.position - r - u, q.position + r + u, q.position - r + u};
            for (const Vec3& p : corners)
                particleVerts_.insert(particleVerts_.end(),
                                      {p.x, p.y, p.z, q.color.r, q.color.g, q.color.b, q.color.a});
        }
        glDepthMask(GL_FALSE);
        glUseProgram(particleProgram_);
        glUniformMatrix4fv(U(particleProgram_, "uViewProj"), 1, GL_FALSE, viewProj.Data());
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleVerts_.size() * sizeof(float)),
                     particleVerts_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size() * 6));
        glDepthMask(GL_TRUE);
        drawnParticles_ = static_cast<int>(quads_.size());
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace Platform
