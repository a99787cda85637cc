#include "platform/desktop/outline_glyphs.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

// How far a spread glyph reaches past its bitmap, in atlas pixels (a pixel for the filtered
// edge, one for the softening).
int Reach(float pixels) {
    return static_cast<int>(std::ceil(pixels)) + 2;
}

}  // namespace

int OutlinePadding(float width, int oversampleH) {
    // Two neighbours each spread into the gap between them, and stay apart by a pixel.
    return 2 * Reach(width * static_cast<float>(std::max(1, oversampleH))) + 1;
}

void SpreadGlyphs(ImFontAtlas& atlas, ImFont& twin, float width, int oversampleH) {
    unsigned char* pixels = atlas.TexPixelsAlpha8;
    const int tw = atlas.TexWidth, th = atlas.TexHeight;
    if (!pixels || tw <= 0 || th <= 0 || width <= 0) return;
    const float sx = width * static_cast<float>(std::max(1, oversampleH)), sy = width;
    const int ex = Reach(sx), ey = Reach(sy);
    // The copies the drawing would lay round the text: eight round the circle.
    constexpr int kAround = 8;
    std::array<std::array<float, 2>, kAround> offsets{};
    for (int i = 0; i < kAround; ++i) {
        const float turn = static_cast<float>(i) / kAround * 2 * 3.14159265f;
        offsets[static_cast<size_t>(i)] = {std::cos(turn) * sx, std::sin(turn) * sy};
    }
    std::vector<float> source, spread, soft;
    for (ImFontGlyph& g : twin.Glyphs) {
        if (!g.Visible) continue;
        const int x0 = static_cast<int>(std::lround(g.U0 * static_cast<float>(tw)));
        const int y0 = static_cast<int>(std::lround(g.V0 * static_cast<float>(th)));
        const int x1 = static_cast<int>(std::lround(g.U1 * static_cast<float>(tw)));
        const int y1 = static_cast<int>(std::lround(g.V1 * static_cast<float>(th)));
        // The spread glyph's box, inside the atlas (the packer keeps a padding from its edges).
        const int bx0 = std::max(0, x0 - ex), by0 = std::max(0, y0 - ey);
        const int bx1 = std::min(tw, x1 + ex), by1 = std::min(th, y1 + ey);
        const int bw = bx1 - bx0, bh = by1 - by0;
        if (bw <= 0 || bh <= 0) continue;
        // The glyph alone: its neighbours lie farther than the box reaches.
        source.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0.0f);
        for (int y = std::max(y0, by0); y < std::min(y1, by1); ++y)
            for (int x = std::max(x0, bx0); x < std::min(x1, bx1); ++x)
                source[static_cast<size_t>((y - by0) * bw + (x - bx0))] =
                    static_cast<float>(pixels[y * tw + x]) / 255.0f;
        auto at = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= bw || y >= bh) return 0.0f;
            return source[static_cast<size_t>(y * bw + x)];
        };
        // Filtered like the texture is when a drawn copy lands between pixels.
        auto sample = [&](float x, float y) {
            const float fx = std::floor(x), fy = std::floor(y);
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const float ax = x - fx, ay = y - fy;
            return (at(ix, iy) * (1 - ax) + at(ix + 1, iy) * ax) * (1 - ay) +
                   (at(ix, iy + 1) * (1 - ax) + at(ix + 1, iy + 1) * ax) * ay;
        };
        const size_t n = static_cast<size_t>(bw) * static_cast<size_t>(bh);
        spread.assign(n, 0.0f);
        soft.assign(n, 0.0f);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                // Dark copies over each other: what shows through is what each lets through.
                float clear = 1 - at(x, y);
                for (size_t i = 0; i < offsets.size() && clear > 1e-3f; ++i)
                    clear *= 1 - sample(static_cast<float>(x) - offsets[i][0],
                                        static_cast<float>(y) - offsets[i][1]);
                spread[static_cast<size_t>(y * bw + x)] = 1 - clear;
            }
        // Drawn smaller than baked, a hard edge would step: soften it by a pixel (of the
        // glyph's, so over the oversampled columns), as the drawn copies' own edges were.
        const int rx = std::max(1, oversampleH);
        auto spreadAt = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= bw || y >= bh) return 0.0f;
            return spread[static_cast<size_t>(y * bw + x)];
        };
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                float sum = 0;
                for (int dx = -rx; dx <= rx; ++dx)
                    sum += spreadAt(x + dx, y);
                soft[static_cast<size_t>(y * bw + x)] = sum / static_cast<float>(2 * rx + 1);
            }
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                auto softAt = [&](int yy) {
                    return yy < 0 || yy >= bh ? 0.0f : soft[static_cast<size_t>(yy * bw + x)];
                };
                const float v = (softAt(y - 1) + softAt(y) + softAt(y + 1)) / 3;
                pixels[(by0 + y) * tw + (bx0 + x)] =
                    static_cast<unsigned char>(std::lround(v * 255));
            }
        // The quad grows with the box: in font pixels, the atlas's columns are oversampled.
        const float ovs = static_cast<float>(std::max(1, oversampleH));
        g.X0 -= static_cast<float>(x0 - bx0) / ovs;
        g.X1 += static_cast<float>(bx1 - x1) / ovs;
        g.Y0 -= static_cast<float>(y0 - by0);
        g.Y1 += static_cast<float>(by1 - y1);
        g.U0 = static_cast<float>(bx0) / static_cast<float>(tw);
        g.V0 = static_cast<float>(by0) / static_cast<float>(th);
        g.U1 = static_cast<float>(bx1) / static_cast<float>(tw);
        g.V1 = static_cast<float>(by1) / static_cast<float>(th);
    }
}

}  // namespace Platform
