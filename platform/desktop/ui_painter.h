#pragma once

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/ui/text_anchor.h"

struct ImDrawList;
struct ImFont;

namespace Platform {

class Engine;
class GuiSystem;
class SceneObject;

/// Draws the 2D layers with Dear ImGui draw lists, in drawable pixels: the canvases' widgets
/// (images, labels, sliders and toggles without graphics of their own), the world texts
/// projected through the main camera, and the immediate-mode GUI's recorded commands.
/// Needs a current ImGui context; LoadFonts before the context's first frame.
class UiPainter {
public:
    /// The UI font: DejaVu Sans from fonts-dejavu-core.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// Adds the fonts to the ImGui atlas; false (ImGui's own font is used) when the file is
    /// missing, with the reason in `error`.
    bool LoadFonts(std::string& error);

    /// Canvases in drawing order, then world texts.
    void DrawScene(Engine& engine, ImDrawList& list, const ScreenMapping& map) const;
    /// The debug windows and controls the GUI pass recorded.
    void DrawGui(const GuiSystem& gui, ImDrawList& list, const ScreenMapping& map) const;

    /// Text inside a pixel rectangle (top-left origin), `size` pixels a line, aligned and
    /// wrapped to the rectangle's width (never wrapped when `wrap` is false).
    void DrawText(ImDrawList& list, Rect pixels, std::string_view text, float size,
                  TextAnchor alignment, Color color, bool wrap = true) const;

private:
    void DrawObject(SceneObject& object, ImDrawList& list, const ScreenMapping& map) const;
    void DrawWorldTexts(Engine& engine, ImDrawList& list, const ScreenMapping& map) const;
    const ImFont* FontFor(float size) const;

    ImFont* small_ = nullptr;
    ImFont* large_ = nullptr;
};

}  // namespace Platform
