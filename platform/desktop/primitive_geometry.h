#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"

namespace Platform {

/// Triangles of a primitive for drawing: positions and outward normals, indexed.
struct Geometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
};

/// A box of extent 1, centred on the origin.
Geometry MakeBoxGeometry();
/// A sphere of diameter 1, centred on the origin.
Geometry MakeSphereGeometry(int slices = 16, int stacks = 10);
/// A capsule of diameter 1 along y, `height` tall in all (in diameters; below 1 it is a
/// sphere), centred on the origin.
Geometry MakeCapsuleGeometry(float height, int slices = 16, int capStacks = 5);

}  // namespace Platform
