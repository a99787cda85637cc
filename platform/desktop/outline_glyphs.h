#pragma once

#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace Platform {

/// Baked text outlines. A twin of a font has its glyphs spread by a width (the union of copies
/// round a circle of that radius, as drawn copies would give): one dark copy of the twin under
/// a text draws its outline, where a ring of copies cost a software rasteriser the pixels of
/// each. The twins' glyphs are the atlas's custom glyphs, each in a rectangle of its own (the
/// rest of the atlas keeps its tight padding); their pixels are drawn after the atlas is built.
class OutlineTwins {
public:
    /// Adds to `atlas` the twin of `file` at `size` pixels (its glyphs in `ranges`, and the
    /// `icons` in `ranges` of `iconFile` merged `iconDrop` pixels lower when not null), spread
    /// by `width` pixels of its size. Null when the font cannot be read.
    ImFont* Add(ImFontAtlas& atlas, const char* file, float size, const unsigned short* ranges,
                const char* iconFile, const unsigned short* icons, float iconDrop, float width);
    /// Draws the twins' glyphs into the built atlas's 8-bit pixels, before its texture is made.
    void Bake(ImFontAtlas& atlas);

private:
    struct Glyph {
        int rect = -1;  // the atlas's custom rectangle
        int width = 0, height = 0;
        std::vector<float> alpha;  // the plain glyph, row by row
        float spread = 0;
        int reach = 0;  // how far the spread glyph's rectangle reaches past the plain one
    };
    std::vector<Glyph> glyphs_;
};

}  // namespace Platform
