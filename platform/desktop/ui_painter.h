#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/ui/sprite_art.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_style.h"

struct ImDrawList;
struct ImFont;

namespace Platform {

class Engine;
class GuiSystem;
class Image;
class SceneObject;

/// Draws the 2D layers with Dear ImGui draw lists, in drawable pixels: the canvases' widgets
/// (images, labels, sliders and toggles without graphics of their own), the world texts
/// projected through the main camera, and the immediate-mode GUI's recorded commands.
/// Needs a current ImGui context; LoadFonts before the context's first frame.
class UiPainter {
public:
    /// The plain font of the debug GUI and the overlays: DejaVu Sans from fonts-dejavu-core.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// The game's titles, numbers and captions: Comfortaa Bold from fonts-comfortaa, rounded
    /// and bold; DejaVu Sans Bold stands in without it.
    static constexpr const char* kDisplayFontFile =
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* kDisplayFallbackFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// The icons (Icon), merged into the display font: from fonts-material-design-icons-iconfont.
    static constexpr const char* kIconFontFile =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

    /// Adds the fonts to the ImGui atlas; false (ImGui's own font is used) when the plain font
    /// is missing, with the reason in `error`. A missing display or icon font is logged once
    /// and the display text falls back to DejaVu Sans Bold (icons are then left out).
    bool LoadFonts(std::string& error);

    /// The style the widgets and labels are drawn in (the scene's SpriteSheet holds the game's).
    void SetStyle(const UiStyle& style) { style_ = style; }
    const UiStyle& Style() const { return style_; }

    /// A drawn shape (a button, a card ...) in the style, in a pixel rectangle.
    void DrawShape(ImDrawList& list, Rect pixels, SpriteShape shape, Color color) const;

    /// Canvases in drawing order, then world texts.
    void DrawScene(Engine& engine, ImDrawList& list, const ScreenMapping& map) const;
    /// The debug windows and controls the GUI pass recorded.
    void DrawGui(const GuiSystem& gui, ImDrawList& list, const ScreenMapping& map) const;

    /// Text inside a pixel rectangle (top-left origin), `size` pixels a line, aligned and
    /// wrapped to the rectangle's width (never wrapped when `wrap` is false).
    void DrawText(ImDrawList& list, Rect pixels, std::string_view text, float size,
                  TextAnchor alignment, Color color, bool wrap = true) const;
    /// The same in the display font with the style's outline (the game's own labels): its share
    /// of the size wide, at most `maxOutline` pixels, so that large text keeps an even line.
    void DrawLabel(ImDrawList& list, Rect pixels, std::string_view text, float size,
                   TextAnchor alignment, Color color, bool wrap = true,
                   float maxOutline = 1e9f) const;

private:
    struct Frame;
    void DrawObject(SceneObject& object, ImDrawList& list, const Frame& frame) const;
    void DrawImage(const Image& image, ImDrawList& list, const Frame& frame) const;
    void DrawIcon(ImDrawList& list, Rect pixels, const SpriteArt& art, Color tint) const;
    void DrawWorldTexts(Engine& engine, ImDrawList& list, const ScreenMapping& map) const;
    void Write(ImDrawList& list, const ImFont* font, Rect r, std::string_view text, float size,
               TextAnchor alignment, Color color, bool wrap, float outline) const;
    const ImFont* FontFor(float size) const;
    const ImFont* DisplayFontFor(float size, std::string_view text) const;

    // A display font and the twin its outlines are drawn with (OutlineGlyphs).
    struct Twin {
        const ImFont* font = nullptr;
        ImFont* outline = nullptr;
        float width = 0;  // the spread, in pixels of the twin's size
    };

    UiStyle style_;
    // The buttons held down, or let go and springing back.
    struct Press {
        bool held = true;
        double releasedAt = 0;
    };
    mutable std::unordered_map<const SceneObject*, Press> presses_;
    ImFont* small_ = nullptr;
    ImFont* large_ = nullptr;
    ImFont* displaySmall_ = nullptr;
    ImFont* displayLarge_ = nullptr;
    ImFont* displayDigits_ = nullptr;  // the digits and signs alone, for the largest numbers
    bool icons_ = false;
    std::vector<Twin> twins_;
    std::vector<unsigned short> iconRanges_;  // ImGui's glyph ranges: each icon twice, then 0
};

}  // namespace Platform
