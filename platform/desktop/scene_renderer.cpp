#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/animation/particle_system.h"
#include "platform/core/mathf.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/primitive_geometry.h"
#include "platform/desktop/view_math.h"
#include "platform/render/camera.h"
#include "platform/render/draw_hold.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace Platform {

namespace {

constexpr const char* kLitVertex = R"(layout(location = 0) in vec3 aPos;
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

// Toon light: the key light in three bands with soft, pixel-wide steps over a hemisphere
// ambient (sky above, ground below); characters (CHARACTER) add a rim of light from behind on
// their silhouettes and a struck part's flash. An outline hull (OUTLINE) is drawn flat. One
// source, three programs: a software rasteriser pays for every instruction of every pixel, so
// the set does not run the characters' rim, and nothing discards, so hidden pixels are
// rejected before they are shaded.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uRimDir;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
uniform vec3 uFog;  // on (0 or 1), start, end
uniform vec3 uFogColor;
uniform float uFlash;
uniform float uRim;
out vec4 fragColor;
void main() {
    vec3 toEye = uCamPos - vWorld;
#ifdef OUTLINE
    vec3 c = uColor.rgb;
#else
    vec3 n = normalize(vNormal);
    vec3 v = normalize(toEye);
    if (dot(n, v) < 0.0) n = -n;  // the inside of an open shape, lit as its outside
    float d = dot(n, uKeyDir);
    float w = max(fwidth(d), 1e-3);
    float key = 0.45 * smoothstep(-0.1 - w, -0.1 + w, d) + 0.55 * smoothstep(0.5 - w, 0.5 + w, d);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    vec3 c = uColor.rgb * (ambient + key * uKeyColor);
#ifdef CHARACTER
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rw = max(fwidth(edge), 1e-3);
    float rim = smoothstep(0.62 - rw, 0.62 + rw, edge) * clamp(dot(n, uRimDir) + 0.35, 0.0, 1.0);
    c += rim * uRim * mix(vec3(1.0), uSkyAmbient, 0.3);
    c = mix(c, vec3(1.0, 1.0, 0.96), uFlash);
#endif
#endif
    if (uFog.x > 0.5) {
        float dist = length(toEye);
        float f = clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, uColor.a);
}
)";

// A strip of bands over the whole view, each row's sky from the height of its view ray, so
// that the pixels only blend what the rows give them.
constexpr const char* kSkyVertex = R"(uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform int uRows;
uniform float uBottom;  // the lowest row, in the view's -1 to 1
out vec3 vColor;
void main() {
    int row = gl_VertexID / 2;
    vec2 p = vec2(float(gl_VertexID % 2) * 2.0 - 1.0, mix(uBottom, 1.0, float(row) / float(uRows)));
    // The height of the ray through the middle of the row (a tilt shows only with a shake).
    vec3 ray = uForward + p.y * uTan.y * uUp;
    float e = normalize(ray).y;
    float t = pow(smoothstep(-0.02, 0.5, e), 0.7);
    vColor = mix(uHorizon, uTop, t);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Sprites, premultiplied: a glow partly adds its light, the others lay over what is behind.
// Shapes: 0 round puff, 1 glow, 2 droplet (uv.y along the flight), 3 paper flake, 4 shadow.
constexpr const char* kParticleVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aShape;  // uv, shape
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
flat out int vShape;
void main() {
    vColor = aColor;
    vUv = aShape.xy;
    vShape = int(aShape.z + 0.5);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(in vec4 vColor;
in vec2 vUv;
flat in int vShape;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a;
    vec3 c = vColor.rgb;
    if (vShape == 0) {
        a = 1.0 - smoothstep(0.5, 1.0, r);
    } else if (vShape == 1) {
        float glow = max(1.0 - r, 0.0);
        a = glow * glow;
        c += vec3(0.2, 0.15, 0.0) * (1.0 - smoothstep(0.0, 0.3, r));
    } else if (vShape == 2) {
        // A round head ahead, tapering to a point behind.
        vec2 head = vec2(0.0, 0.3);
        float dHead = length(vUv - head) - 0.62;
        float y = clamp((vUv.y + 1.0) / 1.3, 0.0, 1.0);
        float dTail = abs(vUv.x) - 0.62 * sqrt(y);
        float d = vUv.y > head.y ? dHead : max(dTail, -1.0 - vUv.y);
        float w = max(fwidth(d), 1e-3);
        a = 1.0 - smoothstep(-w, w, d);
        c *= 1.0 + 0.6 * (1.0 - smoothstep(0.0, 0.22, length(vUv - vec2(-0.2, 0.5))));
    } else if (vShape == 3) {
        vec2 q = abs(vUv) - vec2(0.9, 0.55);
        float d = max(q.x, q.y);
        float w = max(fwidth(d), 1e-3);
        a = 1.0 - smoothstep(-w, w, d);
    } else {
        a = 1.0 - smoothstep(0.0, 1.0, r);
        a *= a;
    }
    a *= vColor.a;
    if (a < 0.003) discard;
    // A glow covers part of what is behind and adds the rest: it stays coloured on a pale sky.
    fragColor = vec4(c * a, vShape == 1 ? 0.8 * a : a);
}
)";

GLint U(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

void Uniform(unsigned program, const char* name, Vec3 v) {
    glUniform3f(U(program, name), v.x, v.y, v.z);
}

void Uniform(unsigned program, const char* name, Color c) {
    glUniform3f(U(program, name), c.r, c.g, c.b);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

// The renderer that colours a mesh: the one it names, else one on its own object.
const Renderer* ColouringRenderer(const PrimitiveMesh& mesh) {
    if (mesh.renderer.IsSet()) return mesh.renderer.Get();
    return mesh.GetComponent<Renderer>();
}

// The renderer that decides whether a mesh shows: the one it names, else a renderer on its
// own object (a mesh renderer switched off hides its object).
bool Shows(const PrimitiveMesh& mesh) {
    if (!mesh.Visible()) return false;
    if (mesh.renderer.IsSet()) return true;
    const Renderer* own = mesh.GetComponent<Renderer>();
    return !own || own->IsActiveAndEnabled();
}

// Appends one sprite: a quad about `centre` spanned by `across` and `along` (half sizes).
void Sprite(std::vector<float>& out, Vec3 centre, Vec3 across, Vec3 along, Color c, int shape) {
    const float corner[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corner) {
        const Vec3 p = centre + across * k[0] + along * k[1];
        out.insert(out.end(),
                   {p.x, p.y, p.z, c.r, c.g, c.b, c.a, k[0], k[1], static_cast<float>(shape)});
    }
}

void SpriteLayout() {
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(7 * sizeof(float)));
}

// The world box a receiver covers, for finding what lies under a shadow.
struct Bounds {
    Vec3 lo, hi;
};

// Grows `area` by the pixels of a sphere, with a few pixels' margin; `scale` is the
// projection's x and y scale (the cotangents of half the view).
void Cover(const Mat4& viewProj, Vec3 centre, float radius, Vec2 scale, int width, int height,
           PixelRect& area) {
    const auto c = viewProj.Apply(centre);
    if (c[3] <= 0.05f) return;
    const float cx = (c[0] / c[3] + 1) * 0.5f * static_cast<float>(width);
    const float cy = (c[1] / c[3] + 1) * 0.5f * static_cast<float>(height);
    const float px = radius * scale.x / c[3] * 0.5f * static_cast<float>(width) + 4;
    const float py = radius * scale.y / c[3] * 0.5f * static_cast<float>(height) + 4;
    area.x0 = std::min(area.x0, static_cast<int>(std::floor(cx - px)));
    area.x1 = std::max(area.x1, static_cast<int>(std::ceil(cx + px)));
    area.y0 = std::min(area.y0, static_cast<int>(std::floor(cy - py)));
    area.y1 = std::max(area.y1, static_cast<int>(std::ceil(cy + py)));
}

// A placement that mirrors (an odd number of negative scales) turns the faces' winding.
bool Mirrored(Vec3 scale) {
    return scale.x * scale.y * scale.z < 0;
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
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    for (unsigned program : {setProgram_, characterProgram_, outlineProgram_})
        if (program) glDeleteProgram(program);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
}

bool SceneRenderer::Init(std::string& error) {
    const std::string body = kLitFragment;
    setProgram_ = LinkProgram(kLitVertex, body.c_str(), error);
    if (!setProgram_) return false;
    characterProgram_ = LinkProgram(kLitVertex, ("#define CHARACTER\n" + body).c_str(), error);
    if (!characterProgram_) return false;
    outlineProgram_ = LinkProgram(kLitVertex, ("#define OUTLINE\n" + body).c_str(), error);
    if (!outlineProgram_) return false;
    // Looked up once: a name lookup in every draw is a cost of its own on a software rasteriser.
    for (auto [program, u] :
         {std::pair{setProgram_, &setUniforms_}, std::pair{characterProgram_, &characterUniforms_}})
        *u = {U(program, "uModel"), U(program, "uColor"), U(program, "uFlash"), U(program, "uRim")};
    particleProgram_ = LinkProgram(kParticleVertex, kParticleFragment, error);
    if (!particleProgram_) return false;
    skyProgram_ = LinkProgram(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    box_ = Upload(MakeBoxGeometry());
    sphere_ = Upload(MakeSphereGeometry());

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    SpriteLayout();
    glGenVertexArrays(1, &skyVao_);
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

const SceneRenderer::Mesh* SceneRenderer::Shape(const PrimitiveMesh& mesh, Vec3 s, float grow,
                                                Vec3& extent, Vec3& bounds) {
    const Vec3 size = mesh.size;
    switch (mesh.shape) {
        case PrimitiveShape::Box:
            extent = bounds = {s.x * size.x + grow, s.y * size.y + grow, s.z * size.z + grow};
            return &box_;
        case PrimitiveShape::Sphere:
            extent = bounds = Vec3{s.x, s.y, s.z} * size.x + Vec3::One() * grow;
            return &sphere_;
        case PrimitiveShape::Capsule: {
            // Grown by the same width all round: a capsule of its own proportions.
            const float d = size.x * s.x + grow, h = std::max(d, size.y * s.y + grow);
            extent = {d, d, size.x * s.z + grow};
            bounds = {d, h, extent.z};
            return &Capsule(d > 0 ? h / d : 1);
        }
    }
    extent = bounds = s;
    return &box_;
}

void SceneRenderer::Gather(Engine& engine) {
    items_.clear();
    const double now = engine.GetTime().UnscaledTimeSinceStart();
    // An impact frame: the outlined meshes stay where the hold found them.
    const DrawHold* hold = engine.FindSystem<DrawHold>();
    const bool holding = hold && hold->Holding();
    if (!holding) held_.clear();
    for (PrimitiveMesh* mesh : engine.FindObjectsOfType<PrimitiveMesh>()) {
        if (!Shows(*mesh)) continue;
        const Transform& t = mesh->GetTransform();
        Item it;
        it.source = mesh;
        it.position = t.Position();
        it.rotation = t.Rotation();
        motion_.Apply(mesh->GetObject(), it.position, it.rotation);
        it.mesh = Shape(*mesh, t.LossyScale(), 0, it.extent, it.bounds);
        it.color = mesh->DrawColor();
        if (const Renderer* r = ColouringRenderer(*mesh)) {
            it.outline = r->outline;
            const double at = r->FlashedAt(mesh->materialSlot);
            if (at >= 0 && now - at < flashSeconds)
                it.flash = 0.85f * (1 - static_cast<float>(now - at) / flashSeconds);
        }
        if (holding && it.outline) {
            auto [kept, fresh] = held_.try_emplace(mesh, Held{it.position, it.rotation});
            if (!fresh) {
                it.position = kept->second.position;
                it.rotation = kept->second.rotation;
            }
        }
        items_.push_back(it);
    }
}

void SceneRenderer::Order() {
    // Solid meshes by the distance of their far side: near and small first, and broad shapes
    // (the ground, the hills) late, since whatever stands on them hides much of them.
    order_.clear();
    std::vector<float>& key = orderKeys_;
    key.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        key[i] = (items_[i].position - eyePos_).Magnitude() + 0.5f * items_[i].bounds.Magnitude();
        if (items_[i].color.a >= 0.99f) order_.push_back(i);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return key[a] < key[b]; });
    solid_ = order_.size();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].color.a < 0.99f) order_.push_back(i);
}

void SceneRenderer::Draw(Engine& engine, int width, int height, float windowScale) {
    drawnMeshes_ = drawnParticles_ = drawnShadows_ = 0;
    outlined_ = {};
    const RenderSettings& settings = engine.System<RenderSettings>();
    Camera* camera = Camera::Main(engine);

    clear_ = camera ? camera->backgroundColor : Color{0.19f, 0.3f, 0.47f, 1};
    if (settings.skybox) clear_ = settings.skybox->color;
    glViewport(0, 0, width, height);
    glClearDepthf(1);  // the call OpenGL ES has too
    if (!camera) {
        glClearColor(clear_.r, clear_.g, clear_.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    motion_.Update(engine);
    const Mat4 viewProj = CameraViewProjection(*camera);
    const Transform& eye = camera->GetTransform();
    eyePos_ = eye.Position();
    eyeRight_ = eye.Right();
    eyeUp_ = eye.Up();
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);

    // Rows of the view that look below the horizon's pale band show that band's colour where
    // the ground leaves them open: the frame is cleared to it and the sky starts a row above,
    // so its rows are not drawn only to be hidden.
    const Color horizon =
        settings.fog ? Mix(clear_, settings.fogColor, 0.65f) : Mix(clear_, Color::White(), 0.4f);
    constexpr int kSkyRows = 48;
    float skyBottom = 1;
    for (int i = 0; i <= kSkyRows; ++i) {
        const float y = -1 + 2 * static_cast<float>(i) / kSkyRows;
        if ((eye.Forward() + eyeUp_ * (y * tanHalf)).Normalized().y > -0.03f) {
            skyBottom = std::max(-1.0f, y - 2.0f / kSkyRows);
            break;
        }
    }
    glClearColor(horizon.r, horizon.g, horizon.b, 1);
    glClear(skyBottom > -1 ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Closed shapes show only their outside: in our left-handed view an outward face turns
    // clockwise on the screen (a mirroring placement turns it back).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    for (unsigned program : {setProgram_, characterProgram_, outlineProgram_}) {
        glUseProgram(program);
        glUniformMatrix4fv(U(program, "uViewProj"), 1, GL_FALSE, viewProj.Data());
        // Key light from the upper left, in front; the rim from behind and above.
        Uniform(program, "uKeyDir", Vec3{-0.45f, 0.8f, -0.4f}.Normalized());
        Uniform(program, "uKeyColor", Vec3{0.4f, 0.38f, 0.35f});
        Uniform(program, "uRimDir", Vec3{0.3f, 0.45f, 1.0f}.Normalized());
        Uniform(program, "uSkyAmbient", Scaled(Mix(clear_, Color::White(), 0.6f), 0.76f));
        Uniform(program, "uGroundAmbient", Color{0.58f, 0.54f, 0.5f, 1});
        Uniform(program, "uCamPos", eyePos_);
        glUniform3f(U(program, "uFog"), settings.fog ? 1.0f : 0.0f, settings.fogStartDistance,
                    settings.fogEndDistance);
        Uniform(program, "uFogColor", settings.fogColor);
    }

    Gather(engine);
    Order();
    unsigned current = 0;
    // Winding and mesh set only when they change: most neighbours share both, and in a browser
    // every GL call is checked and sent to the GPU process on its own.
    GLenum face = 0;
    unsigned vao = 0;
    auto setFace = [&](GLenum want) {
        if (want != face) glFrontFace(face = want);
    };
    auto setMesh = [&](const Mesh& mesh) {
        if (mesh.vao != vao) glBindVertexArray(vao = mesh.vao);
    };
    auto draw = [&](const Item& it) {
        // Characters (and a struck part) take the rim and the flash; the set is lit plainly.
        const bool character = it.outline || it.flash > 0;
        const unsigned program = character ? characterProgram_ : setProgram_;
        const MeshUniforms& u = character ? characterUniforms_ : setUniforms_;
        if (program != current) glUseProgram(current = program);
        const Mat4 model = Mat4::Placement(it.position, it.rotation, it.extent);
        setFace(Mirrored(it.extent) ? GL_CCW : GL_CW);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, model.Data());
        glUniform4f(u.color, it.color.r, it.color.g, it.color.b, it.color.a);
        if (character) {
            glUniform1f(u.flash, it.flash);
            glUniform1f(u.rim, it.outline ? 0.4f : 0.0f);  // the silhouettes
        }
        setMesh(*it.mesh);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++drawnMeshes_;
    };
    // Solid meshes nearest first and unblended: what they hide is rejected before it is shaded.
    for (size_t i = 0; i < solid_; ++i)
        draw(items_[order_[i]]);

    // Outlines: each marked mesh grown by a few pixels' width at its distance, only its far
    // side drawn, dark in the part's own hue.
    glUseProgram(current = outlineProgram_);
    const GLint modelLoc = U(outlineProgram_, "uModel");
    const GLint colorLoc = U(outlineProgram_, "uColor");
    glCullFace(GL_FRONT);  // a hull shows only its far side
    const float pixelAtUnit = 2 * tanHalf / static_cast<float>(std::max(1, height));
    outlined_ = {width, height, 0, 0};
    for (const Item& it : items_) {
        if (!it.outline) continue;
        Cover(viewProj, it.position, 0.5f * it.bounds.Magnitude(),
              {1 / (tanHalf * camera->Aspect()), 1 / tanHalf}, width, height, outlined_);
        const float grow = 2 * outlinePixels * windowScale * pixelAtUnit *
                           std::max(0.5f, (it.position - eyePos_).Magnitude());
        Vec3 extent, bounds;
        const Transform& t = it.source->GetTransform();
        const Mesh* hull = Shape(*it.source, t.LossyScale(), grow, extent, bounds);
        vao = 0;  // a hull of new proportions is made (and unbound) on the way
        const Mat4 model = Mat4::Placement(it.position, it.rotation, extent);
        const Color dark = Mix(Color{0.04f, 0.03f, 0.08f, 1}, it.color, 0.22f);
        setFace(Mirrored(extent) ? GL_CCW : GL_CW);
        glUniformMatrix4fv(modelLoc, 1, GL_FALSE, model.Data());
        glUniform4f(colorLoc, dark.r, dark.g, dark.b, 1);
        setMesh(*hull);
        glDrawElements(GL_TRIANGLES, hull->count, GL_UNSIGNED_INT, nullptr);
    }
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);

    // The sky behind everything, only where nothing was drawn: deep at the top, pale towards
    // the horizon, where it meets the fog.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(current = skyProgram_);
    Uniform(skyProgram_, "uUp", eyeUp_);
    Uniform(skyProgram_, "uForward", eye.Forward());
    glUniform2f(U(skyProgram_, "uTan"), tanHalf * camera->Aspect(), tanHalf);
    Uniform(skyProgram_, "uTop", Scaled(clear_, 0.8f));
    Uniform(skyProgram_, "uHorizon", horizon);
    glUniform1i(U(skyProgram_, "uRows"), kSkyRows);
    glUniform1f(U(skyProgram_, "uBottom"), skyBottom);
    glBindVertexArray(vao = skyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kSkyRows + 1));
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);

    // See-through meshes over all that, in the scene's order, keeping their far sides.
    glEnable(GL_BLEND);
    for (size_t i = solid_; i < order_.size(); ++i)
        draw(items_[order_[i]]);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);  // sprites face the camera either way round

    DrawShadows(viewProj.Data());
    DrawParticles(engine, viewProj.Data());
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::DrawShadows(const float* viewProj) {
    // Blob shadows: each outlined part casts a soft disc straight down on the highest receiver
    // (any other mesh) under its centre, larger and fainter the higher it is.
    std::vector<Bounds> receivers;
    for (const Item& it : items_) {
        if (it.outline || it.color.a < 0.99f) continue;
        Bounds b{it.position, it.position};
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner{(k & 1 ? 0.5f : -0.5f) * it.bounds.x,
                              (k & 2 ? 0.5f : -0.5f) * it.bounds.y,
                              (k & 4 ? 0.5f : -0.5f) * it.bounds.z};
            const Vec3 p = it.position + it.rotation * corner;
            b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
            b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
        }
        receivers.push_back(b);
    }
    shadowVerts_.clear();
    for (const Item& it : items_) {
        if (!it.outline) continue;
        const Vec3 p = it.position;
        const float r = 0.5f * std::max({it.bounds.x, it.bounds.y, it.bounds.z}) * 0.9f;
        float top = -1e30f;
        for (const Bounds& b : receivers)
            if (p.x >= b.lo.x && p.x <= b.hi.x && p.z >= b.lo.z && p.z <= b.hi.z &&
                b.hi.y <= p.y + r * 0.5f)
                top = std::max(top, b.hi.y);
        if (top < -1e29f) continue;
        const float h = std::max(0.0f, p.y - top);
        const float fade = std::clamp(1 - h / 7, 0.0f, 1.0f);
        if (fade <= 0) continue;
        const float radius = r * (1.1f + 0.18f * h);
        const Color c{0.06f, 0.05f, 0.16f, 0.42f * fade};
        Sprite(shadowVerts_, {p.x, top + 0.005f, p.z}, {radius, 0, 0}, {0, 0, radius}, c, 4);
        ++drawnShadows_;
    }
    if (shadowVerts_.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    DrawSprites(shadowVerts_, viewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawSprites(const std::vector<float>& verts, const float* viewProj) {
    // Premultiplied, over what is drawn, without writing depth.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(U(particleProgram_, "uViewProj"), 1, GL_FALSE, viewProj);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)),
                 verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 10));
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawParticles(Engine& engine, const float* viewProj) {
    // Camera-facing sprites over the meshes, without writing depth.
    quads_.clear();
    const EffectLooks* looks = engine.FindSystem<EffectLooks>();
    const EffectStyle& style = looks ? looks->style : particles;
    for (ParticleSystem* effect : engine.FindObjectsOfType<ParticleSystem>()) {
        const auto seed = static_cast<uint32_t>(std::hash<std::string>{}(effect->Name()));
        ParticleLook::Emit(style, *effect, seed, quads_);
    }
    if (quads_.empty()) return;
    particleVerts_.clear();
    for (const ParticleQuad& q : quads_) {
        const float half = q.size * 0.5f;
        Vec3 across = eyeRight_ * half, along = eyeUp_ * half;
        switch (q.shape) {
            case ParticleShape::Droplet: {
                // Long along the flight as the screen sees it.
                const float vx = Vec3::Dot(q.velocity, eyeRight_);
                const float vy = Vec3::Dot(q.velocity, eyeUp_);
                const float speed = std::sqrt(vx * vx + vy * vy);
                const Vec3 dir = speed > 1e-3f ? (eyeRight_ * vx + eyeUp_ * vy) / speed : eyeUp_;
                const Vec3 side =
                    speed > 1e-3f ? (eyeRight_ * vy - eyeUp_ * vx) / speed : eyeRight_;
                const float stretch = 1 + std::min(speed * 0.12f, 1.0f);
                across = side * (half * 0.75f);
                along = dir * (half * 0.75f * stretch);
                break;
            }
            case ParticleShape::Flake: {
                const float c = std::cos(q.angle), s = std::sin(q.angle);
                across = (eyeRight_ * c + eyeUp_ * s) * (half * std::max(0.15f, q.squash));
                along = (eyeUp_ * c - eyeRight_ * s) * half;
                break;
            }
            case ParticleShape::Round:
            case ParticleShape::Glow:
                across = across * 1.6f;
                along = along * 1.6f;
                break;
        }
        Sprite(particleVerts_, q.position, across, along, q.color, static_cast<int>(q.shape));
    }
    DrawSprites(particleVerts_, viewProj);
    drawnParticles_ = static_cast<int>(quads_.size());
}

}  // namespace Platform
