#include "platform/desktop/outline_glyphs.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

namespace {

// How far a spread glyph reaches past its bitmap, in pixels (a pixel for the filtered edge,
// one for the softening).
int Reach(float pixels) {
    return static_cast<int>(std::ceil(pixels)) + 2;
}

}  // namespace

ImFont* OutlineTwins::Add(ImFontAtlas& atlas, const char* file, float size,
                          const unsigned short* ranges, const char* iconFile,
                          const unsigned short* icons, float iconDrop, float width) {
    // The plain glyphs, without oversampling (the outline is soft), from an atlas of their own.
    ImFontAtlas plain;
    ImFontConfig own;
    own.OversampleH = 1;
    ImFont* source = plain.AddFontFromFileTTF(file, size, &own, ranges);
    if (!source) return nullptr;
    if (iconFile && icons) {
        ImFontConfig merge;
        merge.MergeMode = true;
        merge.OversampleH = 1;
        merge.GlyphOffset = {0, iconDrop};
        plain.AddFontFromFileTTF(iconFile, size, &merge, icons);
    }
    if (!plain.Build()) return nullptr;
    // The twin: the same font with only its space, the spread glyphs added as custom ones.
    static const ImWchar kSpace[] = {0x0020, 0x0020, 0};
    ImFontConfig bare;
    bare.OversampleH = 1;
    ImFont* twin = atlas.AddFontFromFileTTF(file, size, &bare, kSpace);
    if (!twin) return nullptr;
    const int reach = Reach(width);
    const int tw = plain.TexWidth, th = plain.TexHeight;
    for (const ImFontGlyph& g : source->Glyphs) {
        if (!g.Visible || g.Codepoint == 0x20) continue;
        Glyph out;
        const int x0 = static_cast<int>(std::lround(g.U0 * static_cast<float>(tw)));
        const int y0 = static_cast<int>(std::lround(g.V0 * static_cast<float>(th)));
        out.width = static_cast<int>(std::lround(g.U1 * static_cast<float>(tw))) - x0;
        out.height = static_cast<int>(std::lround(g.V1 * static_cast<float>(th))) - y0;
        if (out.width <= 0 || out.height <= 0) continue;
        out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<size_t>(y * out.width + x)] =
                    static_cast<float>(plain.TexPixelsAlpha8[(y0 + y) * tw + x0 + x]) / 255.0f;
        out.spread = width;
        out.reach = reach;
        out.rect = atlas.AddCustomRectFontGlyph(
            twin, static_cast<ImWchar>(g.Codepoint), out.width + 2 * reach, out.height + 2 * reach,
            g.AdvanceX, {g.X0 - static_cast<float>(reach), g.Y0 - static_cast<float>(reach)});
        glyphs_.push_back(std::move(out));
    }
    return twin;
}

void OutlineTwins::Bake(ImFontAtlas& atlas) {
    unsigned char* pixels = atlas.TexPixelsAlpha8;
    const int tw = atlas.TexWidth;
    if (!pixels || tw <= 0) return;
    // The copies the drawing would lay round the text: eight round the circle.
    constexpr int kAround = 8;
    std::vector<float> spread, soft;
    for (const Glyph& g : glyphs_) {
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(g.rect);
        if (!rect || !rect->IsPacked()) continue;
        std::array<std::array<float, 2>, kAround> offsets{};
        for (int i = 0; i < kAround; ++i) {
            const float turn = static_cast<float>(i) / kAround * 2 * 3.14159265f;
            offsets[static_cast<size_t>(i)] = {std::cos(turn) * g.spread,
                                               std::sin(turn) * g.spread};
        }
        const int bw = rect->Width, bh = rect->Height, e = g.reach;
        auto at = [&](int x, int y) {  // the plain glyph, in the rectangle's pixels
            x -= e;
            y -= e;
            if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0.0f;
            return g.alpha[static_cast<size_t>(y * g.width + x)];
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
        // Drawn smaller than baked, a hard edge would step: softened by a pixel, as the drawn
        // copies' own filtered edges were.
        auto spreadAt = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= bw || y >= bh) return 0.0f;
            return spread[static_cast<size_t>(y * bw + x)];
        };
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                soft[static_cast<size_t>(y * bw + x)] =
                    (spreadAt(x - 1, y) + spreadAt(x, y) + spreadAt(x + 1, y)) / 3;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                auto softAt = [&](int yy) {
                    return yy < 0 || yy >= bh ? 0.0f : soft[static_cast<size_t>(yy * bw + x)];
                };
                const float v = (softAt(y - 1) + softAt(y) + softAt(y + 1)) / 3;
                pixels[(rect->Y + y) * tw + rect->X + x] =
                    static_cast<unsigned char>(std::lround(v * 255));
            }
    }
    glyphs_.clear();
}

}  // namespace Platform
