#include "platform/desktop/primitive_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace Platform {

Geometry MakeBoxGeometry() {
    Geometry g;
    // One face per axis direction, four corners of its own so that normals stay flat.
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : axes) {
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 v = Vec3::Cross(n, u);
        const auto base = static_cast<uint32_t>(g.positions.size());
        for (int k = 0; k < 4; ++k) {
            const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
            const float sv = (k >= 2) ? 0.5f : -0.5f;
            g.positions.push_back(n * 0.5f + u * su + v * sv);
            g.normals.push_back(n);
        }
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return g;
}

namespace {

// Rings of a surface of revolution about y: each ring a radius and a height, with its normals'
// y part; the ring is closed by repeating its first column.
void AddRings(Geometry& g, const std::vector<float>& radius, const std::vector<float>& height,
              const std::vector<Vec3>& profileNormal, int slices) {
    const auto base = static_cast<uint32_t>(g.positions.size());
    const int rings = static_cast<int>(radius.size());
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s <= slices; ++s) {
            const float a = 2 * Mathf::Pi * static_cast<float>(s) / static_cast<float>(slices);
            const float c = std::cos(a), sn = std::sin(a);
            g.positions.push_back({radius[r] * c, height[r], radius[r] * sn});
            const Vec3 pn = profileNormal[r];
            g.normals.push_back(Vec3{pn.x * c, pn.y, pn.x * sn}.Normalized());
        }
    }
    const auto row = static_cast<uint32_t>(slices + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < slices; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            const uint32_t b = a + row;
            g.indices.insert(g.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

}  // namespace

Geometry MakeSphereGeometry(int slices, int stacks) {
    return MakeCapsuleGeometry(1, slices, std::max(1, stacks / 2));
}

Geometry MakeCapsuleGeometry(float height, int slices, int capStacks) {
    const float half = std::max(0.0f, height - 1) * 0.5f;  // half the straight part
    std::vector<float> radius, y;
    std::vector<Vec3> normal;
    // From the bottom pole up: the lower cap, then the upper cap (the straight part lies
    // between their equators).
    for (int i = 0; i <= capStacks; ++i) {
        const float phi = -Mathf::Pi / 2 +
                          (Mathf::Pi / 2) * static_cast<float>(i) / static_cast<float>(capStacks);
        radius.push_back(0.5f * std::cos(phi));
        y.push_back(-half + 0.5f * std::sin(phi));
        normal.push_back({std::cos(phi), std::sin(phi), 0});
    }
    for (int i = 0; i <= capStacks; ++i) {
        const float phi = (Mathf::Pi / 2) * static_cast<float>(i) / static_cast<float>(capStacks);
        radius.push_back(0.5f * std::cos(phi));
        y.push_back(half + 0.5f * std::sin(phi));
        normal.push_back({std::cos(phi), std::sin(phi), 0});
    }
    Geometry g;
    AddRings(g, radius, y, normal, slices);
    return g;
}

}  // namespace Platform
