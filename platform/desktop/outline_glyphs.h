#pragma once

struct ImFont;
struct ImFontAtlas;

namespace Platform {

/// Baked text outlines: a twin of a font (the same file, size, ranges and merged icons, added
/// to the atlas right after it) whose glyphs are spread by `width` font pixels, as the union of
/// copies round a circle of that radius would look. One copy of the twin under a text draws
/// its outline: on a software rasteriser a text's cost is the pixels of its copies.
///
/// The atlas must leave OutlinePadding pixels between its glyphs; Spread runs after the atlas
/// is built and before its texture is read (it writes the 8-bit alpha pixels), and widens the
/// twin's glyph quads to match.
int OutlinePadding(float width, int oversampleH);
void SpreadGlyphs(ImFontAtlas& atlas, ImFont& twin, float width, int oversampleH);

}  // namespace Platform
