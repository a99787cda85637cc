#include "platform/desktop/outline_glyphs.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace Platform;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The alpha a glyph's quad shows at a point of its font's pixels (row `y` from the line top).
int AlphaAt(const ImFontAtlas& atlas, const ImFontGlyph& g, float x, float y) {
    const float u = g.U0 + (x - g.X0) / (g.X1 - g.X0) * (g.U1 - g.U0);
    const float v = g.V0 + (y - g.Y0) / (g.Y1 - g.Y0) * (g.V1 - g.V0);
    if (u < g.U0 || u >= g.U1 || v < g.V0 || v >= g.V1) return 0;
    const int px = static_cast<int>(u * static_cast<float>(atlas.TexWidth));
    const int py = static_cast<int>(v * static_cast<float>(atlas.TexHeight));
    return atlas.TexPixelsAlpha8[py * atlas.TexWidth + px];
}

// A twin's glyph is the plain one grown by the width all round, on the same place and advance:
// one copy of it under the text is the outline.
TEST(OutlineTwinsTest, SpreadsEachGlyphByItsWidthInPlace) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no " << kFont;
    static const ImWchar ranges[] = {'I', 'I', 'O', 'O', 0};
    ImFontAtlas atlas;
    ImFontConfig own;
    own.OversampleH = 1;
    ImFont* plain = atlas.AddFontFromFileTTF(kFont, 48, &own, ranges);
    OutlineTwins baker;
    ImFont* twin = baker.Add(atlas, kFont, 48, ranges, nullptr, nullptr, 0, 4);
    ASSERT_TRUE(plain && twin);
    ASSERT_TRUE(atlas.Build());
    baker.Bake(atlas);

    for (ImWchar c : {ImWchar('I'), ImWchar('O')}) {
        const ImFontGlyph* p = plain->FindGlyphNoFallback(c);
        const ImFontGlyph* t = twin->FindGlyphNoFallback(c);
        ASSERT_TRUE(p && t);
        EXPECT_FLOAT_EQ(t->AdvanceX, p->AdvanceX);
        EXPECT_LE(t->X0, p->X0 - 4);
        EXPECT_GE(t->X1, p->X1 + 4);
        EXPECT_LE(t->Y0, p->Y0 - 4);
        EXPECT_GE(t->Y1, p->Y1 + 4);
        // Along the middle row: inside the glyph's left edge, within the width outside it, and
        // past the width and the softening.
        const float row = (p->Y0 + p->Y1) / 2;
        float edge = p->X0;  // where the plain glyph's ink starts on that row
        while (edge < p->X1 && AlphaAt(atlas, *p, edge, row) < 128)
            edge += 0.25f;
        EXPECT_GT(AlphaAt(atlas, *t, edge + 1, row), 240) << static_cast<char>(c);
        EXPECT_GT(AlphaAt(atlas, *t, edge - 2.5f, row), 200) << static_cast<char>(c);
        EXPECT_LT(AlphaAt(atlas, *t, edge - 6.5f, row), 16) << static_cast<char>(c);
    }
    // What the twin lacks is not stood in for by another glyph's outline.
    EXPECT_EQ(twin->FindGlyphNoFallback('A'), nullptr);
}

}  // namespace
