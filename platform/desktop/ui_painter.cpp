#include "platform/desktop/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/gui_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_text.h"

namespace Platform {

namespace {

ImU32 ToImColor(Color c, float alpha = 1) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

ImVec2 Im(Vec2 v) {
    return {v.x, v.y};
}

// The drawable-pixel rectangle of a widget (its upright bounds).
Rect PixelRect(const RectTransform& rect, const ScreenMapping& map) {
    const Rect r = rect.WorldRect();
    const Vec2 topLeft = map.UiToPixel({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * map.pixelsPerUi, r.height * map.pixelsPerUi};
}

// How much a widget's Transform scales it vertically (tweens pop labels in and out).
float VerticalScale(const RectTransform& rect) {
    const auto c = rect.WorldCorners();
    const float h = rect.Size().y;
    return h > 0 ? Vec2::Distance(c[0], c[1]) / h : 1;
}

// A widget built with images of its own (a track, a fill, a check mark as children) is
// drawn by them; its own graphic is only its background and hit area.
bool HasGraphicBelow(const SceneObject& object) {
    for (Transform* child : object.GetTransform().Children())
        if (child->GetObject().GetComponentInChildren<Image>()) return true;
    return false;
}

void DrawStar(ImDrawList& list, Rect r, ImU32 color) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float outer = std::min(r.width, r.height) / 2, inner = outer * 0.45f;
    std::array<ImVec2, 10> p;
    for (int i = 0; i < 10; ++i) {
        const float a = -Mathf::Pi / 2 + static_cast<float>(i) * Mathf::Pi / 5;
        const float rad = (i % 2 == 0) ? outer : inner;
        p[static_cast<size_t>(i)] = {c.x + rad * std::cos(a), c.y + rad * std::sin(a)};
    }
    // Without anti-aliasing the triangles meet without seams.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < 10; ++i)
        list.AddTriangleFilled(c, p[static_cast<size_t>(i)], p[static_cast<size_t>((i + 1) % 10)],
                               color);
    list.Flags = flags;
}

void DrawImage(const Image& image, ImDrawList& list, const ScreenMapping& map) {
    const RectTransform* rect = image.GetRectTransform();
    if (!rect || image.color.a <= 0) return;
    const ImU32 color = ToImColor(image.color);
    // Sprites are drawn by their shape: the game's art is flat colour.
    std::string sprite = image.sprite;
    std::transform(sprite.begin(), sprite.end(), sprite.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (sprite.find("star") != std::string::npos) {
        DrawStar(list, PixelRect(*rect, map), color);
        return;
    }
    if (sprite.find("circle") != std::string::npos || sprite.find("round") != std::string::npos) {
        const Rect r = PixelRect(*rect, map);
        list.AddCircleFilled({r.x + r.width / 2, r.y + r.height / 2},
                             std::min(r.width, r.height) / 2, color);
        return;
    }
    const auto c = rect->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    list.AddQuadFilled(Im(map.UiToPixel(c[1])), Im(map.UiToPixel(c[2])), Im(map.UiToPixel(c[3])),
                       Im(map.UiToPixel(c[0])), color);
}

void DrawSlider(const Slider& slider, ImDrawList& list, const ScreenMapping& map) {
    const RectTransform* rect = slider.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = PixelRect(*rect, map);
    const float f = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    const float round = std::min(r.height / 2, 12.0f);
    list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, IM_COL32(40, 44, 56, 230),
                       round);
    if (f > 0)
        list.AddRectFilled({r.x, r.y}, {r.x + r.width * f, r.y + r.height},
                           IM_COL32(90, 200, 255, 255), round);
    if (slider.interactable)
        list.AddCircleFilled({r.x + r.width * f, r.y + r.height / 2}, r.height * 0.7f,
                             IM_COL32(245, 245, 245, 255));
}

void DrawToggle(const Toggle& toggle, ImDrawList& list, const ScreenMapping& map) {
    const RectTransform* rect = toggle.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = PixelRect(*rect, map);
    const float side = std::min(r.width, r.height);
    const ImVec2 a{r.x, r.y + (r.height - side) / 2}, b{a.x + side, a.y + side};
    list.AddRectFilled(a, b, IM_COL32(240, 240, 240, 255), side * 0.15f);
    if (toggle.IsOn()) {
        const float inset = side * 0.22f;
        list.AddRectFilled({a.x + inset, a.y + inset}, {b.x - inset, b.y - inset},
                           IM_COL32(40, 170, 90, 255), side * 0.1f);
    }
}

}  // namespace

bool UiPainter::LoadFonts(std::string& error) {
    ImGuiIO& io = ImGui::GetIO();
    if (!std::filesystem::exists(kFontFile)) {
        error = std::string("no UI font at ") + kFontFile + " (install fonts-dejavu-core)";
        small_ = large_ = io.Fonts->AddFontDefault();
        return false;
    }
    // Latin with its supplements, general punctuation, the minus sign and a star.
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x2010, 0x205E, 0x2212,
                                     0x2212, 0x2605, 0x2606, 0};
    ImFontConfig config;
    config.OversampleH = 2;
    small_ = io.Fonts->AddFontFromFileTTF(kFontFile, 20, &config, ranges);
    large_ = io.Fonts->AddFontFromFileTTF(kFontFile, 64, &config, ranges);
    if (!small_ || !large_) {
        error = std::string("the UI font could not be read: ") + kFontFile;
        small_ = large_ = io.Fonts->AddFontDefault();
        return false;
    }
    return true;
}

const ImFont* UiPainter::FontFor(float size) const {
    const ImFont* f = size <= 28 ? small_ : large_;
    return f ? f : ImGui::GetFont();
}

void UiPainter::DrawText(ImDrawList& list, Rect r, std::string_view text, float size,
                         TextAnchor alignment, Color color, bool wrap) const {
    if (text.empty() || size < 1 || color.a <= 0) return;
    const ImFont* font = FontFor(size);
    const float scale = size / font->FontSize;
    // Lines: the text's own breaks, then words wrapped at the rectangle's width.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        const char* s = p;
        while (true) {
            const char* e = nl;
            if (wrap && r.width > 0 && s < nl) {
                e = font->CalcWordWrapPositionA(scale, s, nl, r.width);
                if (e == s) e = std::min(nl, s + 1);
            }
            lines.push_back({s, e});
            s = e;
            while (s < nl && *s == ' ')
                ++s;
            if (s >= nl) break;
        }
        if (nl == end) break;
        p = nl + 1;
    }
    const float lineHeight = size * 1.15f;
    const float total = lineHeight * static_cast<float>(lines.size());
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // left, centre, right; upper, middle, lower
    float y = r.y;
    if (row == 1) y = r.y + (r.height - total) / 2;
    if (row == 2) y = r.y + r.height - total;
    const ImU32 col = ToImColor(color);
    for (auto [s, e] : lines) {
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s, e);
        float x = r.x;
        if (column == 1) x = r.x + (r.width - extent.x) / 2;
        if (column == 2) x = r.x + r.width - extent.x;
        list.AddText(font, size, {std::round(x), std::round(y + (lineHeight - size) / 2)}, col, s,
                     e);
        y += lineHeight;
    }
}

void UiPainter::DrawScene(Engine& engine, ImDrawList& list, const ScreenMapping& map) const {
    for (Canvas* canvas : engine.System<UiSystem>().RootCanvases())
        DrawObject(canvas->GetObject(), list, map);
    DrawWorldTexts(engine, list, map);
}

void UiPainter::DrawObject(SceneObject& o, ImDrawList& list, const ScreenMapping& map) const {
    // The same walk as the UI's draw order: parents before children, siblings in order.
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return;
    for (auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            DrawImage(*image, list, map);
        } else if (auto* label = dynamic_cast<Text*>(c.get())) {
            if (const RectTransform* rect = label->GetRectTransform())
                DrawText(
                    list, PixelRect(*rect, map), label->text,
                    static_cast<float>(label->fontSize) * map.pixelsPerUi * VerticalScale(*rect),
                    label->alignment, label->color);
        } else if (auto* slider = dynamic_cast<Slider*>(c.get())) {
            if (!HasGraphicBelow(o)) DrawSlider(*slider, list, map);
        } else if (auto* toggle = dynamic_cast<Toggle*>(c.get())) {
            if (!HasGraphicBelow(o)) DrawToggle(*toggle, list, map);
        }
    }
    for (Transform* child : o.GetTransform().Children())
        DrawObject(child->GetObject(), list, map);
}

void UiPainter::DrawWorldTexts(Engine& engine, ImDrawList& list, const ScreenMapping& map) const {
    Camera* camera = Camera::Main(engine);
    if (!camera) return;
    const float halfTan = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    for (WorldText* w : engine.FindObjectsOfType<WorldText>()) {
        if (!w->IsActiveAndEnabled() || w->text.empty()) continue;
        const Transform& t = w->GetTransform();
        const Vec3 s = camera->WorldToScreenPoint(t.Position());
        if (s.z <= camera->nearClipPlane || s.z >= camera->farClipPlane) continue;
        // A line of `size` world units at this depth, as a share of the screen's height.
        const float lineUi = w->size * std::fabs(t.LossyScale().y) / (2 * s.z * halfTan) *
                             static_cast<float>(map.uiHeight);
        const float size = lineUi * map.pixelsPerUi;
        const Vec2 at = map.UiToPixel({s.x, s.y});
        // A box around the anchor point, the text aligned inside it the same way.
        const float boxW = size * 20, boxH = size * 1.15f;
        const int a = static_cast<int>(w->anchor);
        const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
        DrawText(list, {at.x - boxW * fx, at.y - boxH * fy, boxW, boxH}, w->text, size, w->anchor,
                 w->color, false);
    }
}

void UiPainter::DrawGui(const GuiSystem& gui, ImDrawList& list, const ScreenMapping& map) const {
    auto pixels = [&](Rect r) {
        const Vec2 p = map.GuiToPixel({r.x, r.y});
        return Rect{p.x, p.y, r.width * map.pixelsPerUi, r.height * map.pixelsPerUi};
    };
    for (const GuiCommand& c : gui.Commands()) {
        const Rect r = pixels(c.rect);
        switch (c.type) {
            case GuiCommandType::BeginWindow: {
                const float title = GuiSystem::kTitleHeight * map.pixelsPerUi;
                list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height},
                                   IM_COL32(20, 22, 30, 225), 4);
                list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + title},
                                   IM_COL32(45, 70, 120, 255), 4);
                DrawText(list, {r.x, r.y, r.width, title}, c.text,
                         GuiSystem::kDefaultFontSize * map.pixelsPerUi, TextAnchor::MiddleCenter,
                         Color::White(), false);
                break;
            }
            case GuiCommandType::EndWindow:
                break;
            case GuiCommandType::Label:
                DrawText(list, r, c.text, static_cast<float>(c.fontSize) * map.pixelsPerUi,
                         c.alignment, c.color);
                break;
            case GuiCommandType::Toggle: {
                const float side = std::min(r.height, r.width);
                list.AddRectFilled({r.x, r.y}, {r.x + side, r.y + side},
                                   IM_COL32(230, 230, 230, 255), 2);
                if (c.on)
                    list.AddRectFilled({r.x + side * 0.25f, r.y + side * 0.25f},
                                       {r.x + side * 0.75f, r.y + side * 0.75f},
                                       IM_COL32(40, 170, 90, 255), 1);
                DrawText(list, {r.x + side + 4 * map.pixelsPerUi, r.y, r.width - side, r.height},
                         c.text, static_cast<float>(c.fontSize) * map.pixelsPerUi,
                         TextAnchor::MiddleLeft, Color::White(), false);
                break;
            }
        }
    }
}

}  // namespace Platform
