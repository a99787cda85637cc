#include "platform/desktop/ui_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/desktop/outline_glyphs.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/gui_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_art.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_text.h"

namespace Platform {

static_assert(std::is_same_v<ImWchar, unsigned short>, "the icon ranges are 16-bit code points");

// What one drawing of the canvases reads besides the widgets.
struct UiPainter::Frame {
    const ScreenMapping& map;
    const SpriteSheet* sheet;
    const InputSystem* input;
    double now;  // unscaled seconds
};

namespace {

// The outline widths the atlas bakes twins for, as a share of a font's size: a style that asks
// for another draws its outlines with copies instead.
constexpr float kTwinShare = 0.07f;

ImU32 ToImColor(Color c, float alpha = 1) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighten(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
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

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

void RoundedFill(ImDrawList& list, Rect r, ImU32 color, float round,
                 ImDrawFlags flags = ImDrawFlags_RoundCornersAll) {
    list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, color, round, flags);
}

Rect Grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The part of a rounded rectangle from `top` down to its bottom, its lower corners rounded:
// where a layer above covers all but its bottom.
void LowerPart(ImDrawList& list, Rect r, float top, ImU32 color, float round) {
    RoundedFill(list, {r.x, top, r.width, r.y + r.height - top}, color, round,
                ImDrawFlags_RoundCornersBottom);
}

// A band `width` wide just inside the edge of a rounded rectangle, reaching a pixel further in
// so that the fill inside it covers the seam (an outline drawn as the rim it shows as).
void Rim(ImDrawList& list, Rect r, float width, ImU32 color, float round) {
    const float t = width + 1, in = t / 2;
    list.PathRect({r.x + in, r.y + in}, {r.x + r.width - in, r.y + r.height - in},
                  std::max(0.0f, round - in));
    list.PathStroke(color, ImDrawFlags_Closed, t);
}

// The same band round the top corners and the sides down to `bottom` (open below).
void UpperRim(ImDrawList& list, Rect r, float bottom, float width, ImU32 color, float round) {
    const float t = width + 1, half = t / 2;
    const float rad = std::max(0.0f, round - half);
    const float left = r.x + half, right = r.x + r.width - half, top = r.y + half;
    list.PathLineTo({left, bottom});
    list.PathArcToFast({left + rad, top + rad}, rad, 6, 9);
    list.PathArcToFast({right - rad, top + rad}, rad, 9, 12);
    list.PathLineTo({right, bottom});
    list.PathStroke(color, 0, t);
}

// The band `width` wide inside the lower edge of a rounded rectangle, up its sides to `top`
// (open above): what shows of a layer under another one the same shape, moved up by at most
// that width. False, with nothing drawn, when the corners are too tight for it.
bool LowerRim(ImDrawList& list, Rect r, float top, float width, ImU32 color, float round) {
    const float t = width + 1, half = t / 2;
    if (round < half) return false;
    const float rad = round - half;
    const float left = r.x + half, right = r.x + r.width - half, bottom = r.y + r.height - half;
    list.PathLineTo({right, top});
    list.PathArcToFast({right - rad, bottom - rad}, rad, 0, 3);
    list.PathArcToFast({left + rad, bottom - rad}, rad, 3, 6);
    list.PathLineTo({left, top});
    list.PathStroke(color, 0, t);
    return true;
}

// A chunky button: a soft shadow, the outline, a darker base the body stands on, the body
// and a lit upper half.
void DrawButtonShape(ImDrawList& list, Rect r, Color c, const UiStyle& st) {
    const float side = std::min(r.width, r.height);
    const float depth = std::max(st.buttonMinDepth, r.height * st.buttonDepth);
    const float line = std::max(st.buttonMinLine, side * st.buttonLine);
    const float round = side * st.buttonRound;
    const float inset = line * 0.8f;
    const Rect body{r.x, r.y, r.width, r.height - depth};
    const Rect shadow{r.x + depth * 0.3f, r.y + depth * 1.2f, r.width, r.height};
    const Rect lit{body.x + inset, body.y + inset, body.width - 2 * inset,
                   body.height * st.buttonLitHeight};
    const ImU32 shade = ToImColor({0, 0, 0, st.buttonShadowAlpha * c.a});
    const ImU32 dark = ToImColor(WithAlpha(st.outline, c.a));
    const ImU32 base = ToImColor(Shade(c, st.buttonBaseShade)), fill = ToImColor(c);
    const ImU32 light = ToImColor(Lighten(c, st.buttonLight));
    // See-through, every layer shows through the one above: all are drawn whole.
    if (c.a < 1 || shadow.x - r.x > line || lit.height < 2) {
        RoundedFill(list, shadow, shade, round);
        RoundedFill(list, Grown(r, line), dark, round + line);
        RoundedFill(list, r, base, round);
        RoundedFill(list, body, fill, round);
        RoundedFill(list, lit, light, round - inset, ImDrawFlags_RoundCornersTop);
        return;
    }
    // Opaque, each layer is drawn only where it shows: the shadow below the outline (which is
    // full width down to where its lower corners turn), the outline as a rim, the base below
    // the body, the body round and below its lit half. A pixel of overlap under each layer
    // above keeps the anti-aliased edges from letting the game show through a seam.
    // The shadow shows only within its offset less the outline's width of its edge, the base
    // within the depth of its own.
    const float shadowTop = r.y + r.height - round - 1;
    const float shadowShows = std::hypot(shadow.x - r.x, shadow.y - r.y) - line;
    if (!LowerRim(list, shadow, shadowTop, shadowShows, shade, round))
        LowerPart(list, shadow, shadowTop, shade, round);
    Rim(list, Grown(r, line), line, dark, round + line);
    const float baseTop = body.y + body.height - round - 1;
    if (!LowerRim(list, r, baseTop, depth, base, round)) LowerPart(list, r, baseTop, base, round);
    UpperRim(list, r, baseTop + 1, 1, base, round);  // under the body's anti-aliased edge
    const float litBottom = lit.y + lit.height;
    if (body.y + body.height - (litBottom - 1) >= round) {
        LowerPart(list, body, litBottom - 1, fill, round);
        UpperRim(list, body, litBottom + 1, inset, fill, round);
    } else {
        RoundedFill(list, body, fill, round);
    }
    RoundedFill(list, lit, light, round - inset, ImDrawFlags_RoundCornersTop);
}

// One layer that looks as `top` drawn over `under` does.
Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

void DrawCardShape(ImDrawList& list, Rect r, Color c, const UiStyle& st) {
    const float side = std::min(r.width, r.height);
    const float line = std::max(st.cardMinLine, side * st.cardLine);
    const float round = side * st.cardRound;
    const ImU32 dark = ToImColor(WithAlpha(st.outline, c.a));
    const Color base = Shade(c, st.cardBaseShade);
    if (r.height * (1 - st.cardSplit) < round + 1) {
        RoundedFill(list, Grown(r, line), dark, round + line);
        RoundedFill(list, r, ToImColor(base), round);
        RoundedFill(list, {r.x, r.y, r.width, r.height * st.cardSplit}, ToImColor(c), round,
                    ImDrawFlags_RoundCornersTop);
        return;
    }
    // The darker lower part is drawn only below the upper one, split from it on a row boundary
    // where their edges meet without a seam. The outline is the rim it shows as, reaching a
    // pixel under the card so as to leave no seam there either; the card is drawn in the
    // colour the outline showing through it gives. See-through enough for that pixel of
    // overlap to show, the outline stays whole under the card.
    const Color outline = WithAlpha(st.outline, c.a);
    const float split = std::round(r.y + r.height * st.cardSplit);
    Color lower = base, upper = c;
    if (c.a >= st.rimAlpha) {
        Rim(list, Grown(r, line), line, dark, round + line);
        lower = Over(base, outline);
        upper = Over(c, lower);
    } else {
        RoundedFill(list, Grown(r, line), dark, round + line);
        upper = Over(c, base);
    }
    LowerPart(list, r, split, ToImColor(lower), round);
    RoundedFill(list, {r.x, r.y, r.width, split - r.y}, ToImColor(upper), round,
                ImDrawFlags_RoundCornersTop);
}

void DrawRingShape(ImDrawList& list, Rect r, Color c, const UiStyle& st) {
    const float side = std::min(r.width, r.height);
    const float line = std::max(st.ringMinLine, side * st.ringLine);
    const float round = side * st.ringRound;
    list.AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToImColor(WithAlpha(st.outline, c.a)),
                 round, 0, line * st.ringOutline);
    list.AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToImColor(c), round, 0, line);
}

void DrawStar(ImDrawList& list, Rect r, ImU32 color, float innerShare, float scale = 1) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float outer = std::min(r.width, r.height) / 2 * scale, inner = outer * innerShare;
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

// An outlined star: the dark star a little larger behind the star itself.
void DrawOutlinedStar(ImDrawList& list, Rect r, Color c, const UiStyle& st) {
    DrawStar(list, {r.x, r.y + r.height * 0.04f, r.width, r.height}, ToImColor({0, 0, 0, 0.25f}),
             st.starInner, st.starOutline - 0.02f);
    DrawStar(list, r, ToImColor(WithAlpha(st.outline, c.a)), st.starInner, st.starOutline);
    DrawStar(list, r, ToImColor(c), st.starInner);
}

// A drawing of round strokes in the square centred on `r`: every outline first, so the
// strokes meet without seams.
void DrawStrokes(ImDrawList& list, Rect r, const std::vector<SpriteStroke>& strokes, Color c,
                 const UiStyle& st) {
    const float side = std::min(r.width, r.height);
    const Vec2 origin{r.x + (r.width - side) / 2, r.y + (r.height + side) / 2};
    auto at = [&](Vec2 p) { return ImVec2{origin.x + p.x * side, origin.y - p.y * side}; };
    const float line = std::max(1.0f, side * st.strokeOutline);
    for (int pass = 0; pass < 2; ++pass) {
        const ImU32 col = ToImColor(pass == 0 ? WithAlpha(st.outline, c.a) : c);
        for (const SpriteStroke& s : strokes) {
            const float w = s.width * side + (pass == 0 ? 2 * line : 0);
            const ImVec2 a = at(s.from), b = at(s.to);
            if (s.from.x != s.to.x || s.from.y != s.to.y) list.AddLine(a, b, col, w);
            list.AddCircleFilled(a, w / 2, col, 12);
            list.AddCircleFilled(b, w / 2, col, 12);
        }
    }
}

void DrawSlider(const Slider& slider, ImDrawList& list, const ScreenMapping& map,
                const UiStyle& st) {
    const RectTransform* rect = slider.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = PixelRect(*rect, map);
    const float f = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    const float round = std::min(r.height / 2, 12.0f);
    const float line = std::max(1.5f, r.height * 0.12f);
    // The track over the opaque outline is opaque: the outline is drawn as its rim only.
    Rim(list, Grown(r, line), line, ToImColor(st.outline), round + line);
    RoundedFill(list, r, ToImColor(Over(st.sliderTrack, st.outline)), round);
    if (f > 0) {
        list.AddRectFilled({r.x, r.y}, {r.x + r.width * f, r.y + r.height},
                           ToImColor(st.sliderFill), round);
        list.AddRectFilled({r.x + line, r.y + r.height * 0.15f},
                           {r.x + std::max(line, r.width * f - line), r.y + r.height * 0.4f},
                           ToImColor(st.sliderFillLight), round / 2);
    }
    if (slider.interactable)
        list.AddCircleFilled({r.x + r.width * f, r.y + r.height / 2}, r.height * 0.7f,
                             ToImColor(st.sliderKnob));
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

// A button under a held pointer: drawn squashed, as if pressed into the screen.
bool HeldDown(const SceneObject& o, const InputSystem* input) {
    if (!input || !input->GetPointer()) return false;
    const auto* button = o.GetComponent<Button>();
    const auto* rect = o.GetComponent<RectTransform>();
    return button && rect && button->IsInteractable() &&
           rect->ContainsScreenPoint(input->PointerPosition());
}

void Squash(ImDrawList& list, int from, ImVec2 centre, Vec2 scale) {
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        p.x = centre.x + (p.x - centre.x) * scale.x;
        p.y = centre.y + (p.y - centre.y) * scale.y;
    }
}

}  // namespace

bool UiPainter::LoadFonts(std::string& error) {
    ImGuiIO& io = ImGui::GetIO();
    if (!std::filesystem::exists(kFontFile)) {
        error = std::string("no UI font at ") + kFontFile + " (install fonts-dejavu-core)";
        small_ = large_ = displaySmall_ = displayLarge_ = io.Fonts->AddFontDefault();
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
        small_ = large_ = displaySmall_ = displayLarge_ = io.Fonts->AddFontDefault();
        return false;
    }

    const char* display = kDisplayFontFile;
    if (!std::filesystem::exists(display)) {
        Log::Warning(std::string("no display font at ") + kDisplayFontFile +
                     " (install fonts-comfortaa); the titles use DejaVu Sans Bold");
        display = kDisplayFallbackFile;
        if (!std::filesystem::exists(display)) display = kFontFile;
    }
    // The atlas reads the ranges when it is built, at the first frame.
    iconRanges_.clear();
    for (Icon icon : kAllIcons) {
        iconRanges_.push_back(static_cast<ImWchar>(icon));
        iconRanges_.push_back(static_cast<ImWchar>(icon));
    }
    iconRanges_.push_back(0);
    const bool haveIcons = std::filesystem::exists(kIconFontFile);
    if (!haveIcons)
        Log::Warning(std::string("no icon font at ") + kIconFontFile +
                     " (install fonts-material-design-icons-iconfont); the icons are left out");
    // The game's own texts are Latin-1 (and the minus sign): a smaller atlas starts sooner.
    static const ImWchar displayRanges[] = {0x0020, 0x00FF, 0x2212, 0x2212, 0};
    auto add = [&](float size, const ImWchar* glyphs, bool withIcons) {
        ImFontConfig own;
        // Large glyphs need no oversampling to look smooth.
        own.OversampleH = size < 48 ? 2 : 1;
        ImFont* f = io.Fonts->AddFontFromFileTTF(display, size, &own, glyphs);
        if (f && withIcons && haveIcons) {
            ImFontConfig merge;
            merge.MergeMode = true;
            merge.OversampleH = own.OversampleH;
            // The glyphs sit on the text's middle rather than its baseline.
            merge.GlyphOffset = {0, size * 0.12f};
            icons_ = io.Fonts->AddFontFromFileTTF(kIconFontFile, size, &merge,
                                                  iconRanges_.data()) != nullptr;
        }
        return f;
    };
    // Each display font with its outlines' twins, baked at the widths most of its texts ask
    // for: 7 % of the size; the largest numbers' (at most 8 UI pixels) at half a phone. The
    // twins hold ASCII and the minus sign (and the icons) only, for a quick start: other
    // letters are outlined with copies. The large font's is baked at half its size: the soft
    // outline needs no more, and the start is quicker.
    static const ImWchar twinRanges[] = {0x0020, 0x007E, 0x2212, 0x2212, 0};
    OutlineTwins baker;
    twins_.clear();
    auto addTwin = [&](const ImFont* font, float size, const ImWchar* glyphs, bool withIcons,
                       float width) {
        if (!font) return;
        const bool icons = withIcons && haveIcons;
        if (ImFont* twin =
                baker.Add(*io.Fonts, display, size, glyphs, icons ? kIconFontFile : nullptr,
                          icons ? iconRanges_.data() : nullptr, size * 0.12f, width))
            twins_.push_back({font, twin, width});
    };
    displaySmall_ = add(32, displayRanges, true);
    addTwin(displaySmall_, 32, twinRanges, true, 32 * kTwinShare);
    displayLarge_ = add(96, displayRanges, true);
    addTwin(displayLarge_, 48, twinRanges, true, 48 * kTwinShare);
    // The hit numbers fly large over the fight: their digits at their own size stay sharp.
    static const ImWchar digitRanges[] = {0x002B, 0x002B, 0x002D, 0x002D, 0x0030, 0x0039, 0};
    if (displaySmall_ && displayLarge_) {
        displayDigits_ = add(192, digitRanges, false);
        for (float width : {4.8f, 3.4f, 2.4f})
            addTwin(displayDigits_, 192, digitRanges, false, width);
    }
    if (!displaySmall_ || !displayLarge_) {
        Log::Warning(std::string("the display font could not be read: ") + display);
        displaySmall_ = small_;
        displayLarge_ = large_;
        icons_ = false;
        twins_.clear();
        return true;
    }
    // Built now rather than at the first frame, so that the outlines are baked before the
    // texture is made.
    if (!io.Fonts->Build()) {
        Log::Warning("the UI's font atlas could not be built");
        twins_.clear();
        return true;
    }
    baker.Bake(*io.Fonts);
    return true;
}

const ImFont* UiPainter::FontFor(float size) const {
    const ImFont* f = size <= 28 ? small_ : large_;
    return f ? f : ImGui::GetFont();
}

const ImFont* UiPainter::DisplayFontFor(float size, std::string_view text) const {
    // Numbers larger than the large font are drawn from the digits' own size, not magnified.
    if (size > 120 && displayDigits_ && !text.empty() &&
        std::all_of(text.begin(), text.end(), [&](char ch) {
            return displayDigits_->FindGlyphNoFallback(static_cast<unsigned char>(ch)) != nullptr;
        }))
        return displayDigits_;
    const ImFont* f = size <= 40 ? displaySmall_ : displayLarge_;
    return f ? f : FontFor(size);
}

void UiPainter::DrawText(ImDrawList& list, Rect r, std::string_view text, float size,
                         TextAnchor alignment, Color color, bool wrap) const {
    Write(list, FontFor(size), r, text, size, alignment, color, wrap, 0);
}

void UiPainter::DrawLabel(ImDrawList& list, Rect r, std::string_view text, float size,
                          TextAnchor alignment, Color color, bool wrap, float maxOutline) const {
    Write(list, DisplayFontFor(size, text), r, text, size, alignment, color, wrap,
          std::max(1.0f, std::min(size * style_.labelOutline, maxOutline)));
}

void UiPainter::Write(ImDrawList& list, const ImFont* font, Rect r, std::string_view text,
                      float size, TextAnchor alignment, Color color, bool wrap,
                      float outline) const {
    if (text.empty() || size < 1 || color.a <= 0) return;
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
    const ImU32 dark = ToImColor(WithAlpha(style_.outline, color.a));
    // The outline: the text in the dark once lower down as a drop shadow, then its baked
    // twin (the glyphs spread by the twin's width) where that is as wide as the outline, else
    // the text (or its twin, to make up the rest) at points evenly round a circle of what is
    // left: four diagonals for small text, where the difference does not show; sixteen for a
    // wide one, so that its edge stays round.
    const Twin* twin = nullptr;  // the widest that is not wider than the outline
    for (const Twin& t : twins_)
        if (t.font == font && t.width * size / t.outline->FontSize <= outline + 0.3f &&
            (!twin || t.width > twin->width))
            twin = &t;
    const float spread = twin ? twin->width * size / twin->outline->FontSize : 0;
    const bool baked = outline > 0 && twin;
    const float ring = baked ? std::max(0.0f, outline - spread) : outline;
    const ImFont* ringFont = baked ? twin->outline : font;
    const int around = baked && ring < 0.35f ? 1
                       : baked               ? (ring <= 1.5f ? 4 : 8)
                       : outline > 6         ? 16
                       : size < 32           ? 4
                                             : 8;
    std::array<ImVec2, 17> offsets{};
    offsets[0] = {0, 1.8f * outline};
    for (int i = 0; i < around && around > 1; ++i) {
        const float turn = (static_cast<float>(i) + (around == 4 ? 0.5f : 0)) /
                           static_cast<float>(around) * 2 * Mathf::Pi;
        offsets[static_cast<size_t>(i) + 1] = {std::cos(turn) * ring, std::sin(turn) * ring};
    }
    // A twin that lacks a letter of the text would outline its stand-in glyph.
    auto twinHas = [&](const char* s, const char* e) {
        while (s < e) {
            unsigned int c = 0;
            const int n = ImTextCharFromUtf8(&c, s, e);
            if (n <= 0 || !ringFont->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
            s += n;
        }
        return true;
    };
    for (auto [s, e] : lines) {
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s, e);
        float x = r.x;
        if (column == 1) x = r.x + (r.width - extent.x) / 2;
        if (column == 2) x = r.x + r.width - extent.x;
        const ImVec2 at{std::round(x), std::round(y + (lineHeight - size) / 2)};
        if (outline > 0 && baked && !twinHas(s, e)) {
            // The copies round the full width, as without a twin.
            const int copies = outline > 6 ? 16 : size < 32 ? 4 : 8;
            list.AddText(font, size, {at.x + offsets[0].x, at.y + offsets[0].y}, dark, s, e);
            for (int i = 0; i < copies; ++i) {
                const float turn = (static_cast<float>(i) + (copies == 4 ? 0.5f : 0)) /
                                   static_cast<float>(copies) * 2 * Mathf::Pi;
                list.AddText(font, size,
                             {at.x + std::cos(turn) * outline, at.y + std::sin(turn) * outline},
                             dark, s, e);
            }
        } else if (outline > 0) {
            for (int i = 0; i <= around; ++i) {
                const ImVec2 d = offsets[static_cast<size_t>(i)];
                list.AddText(i == 0 ? font : ringFont, size, {at.x + d.x, at.y + d.y}, dark, s, e);
            }
        }
        list.AddText(font, size, at, col, s, e);
        y += lineHeight;
    }
}

void UiPainter::DrawIcon(ImDrawList& list, Rect r, const SpriteArt& art, Color tint) const {
    if (art.icon == Icon::None || !icons_) return;
    const float side = std::min(r.width, r.height);
    const float size = art.iconSize * side;
    const Vec2 c{r.x + art.iconAt.x * r.width, r.y + (1 - art.iconAt.y) * r.height};
    if (art.badge.a > 0) {
        const float rad = size * 0.62f;
        list.AddCircleFilled({c.x, c.y}, rad + std::max(1.5f, rad * 0.14f),
                             ToImColor(WithAlpha(style_.outline, tint.a)), 24);
        list.AddCircleFilled({c.x, c.y}, rad, ToImColor(WithAlpha(art.badge, tint.a)), 24);
    }
    const Color color = art.iconTinted ? tint : WithAlpha(art.iconColor, tint.a);
    DrawLabel(list, {c.x - size, c.y - size / 2, 2 * size, size},
              Utf8(static_cast<char32_t>(art.icon)), size, TextAnchor::MiddleCenter, color, false);
}

void UiPainter::DrawShape(ImDrawList& list, Rect r, SpriteShape shape, Color c) const {
    switch (shape) {
        case SpriteShape::Button:
            DrawButtonShape(list, r, c, style_);
            break;
        case SpriteShape::Card:
            DrawCardShape(list, r, c, style_);
            break;
        case SpriteShape::Ring:
            DrawRingShape(list, r, c, style_);
            break;
        default:
            RoundedFill(list, r, ToImColor(c), 0);
            break;
    }
}

void UiPainter::DrawImage(const Image& image, ImDrawList& list, const Frame& frame) const {
    const RectTransform* rect = image.GetRectTransform();
    if (!rect || image.color.a <= 0) return;
    const ScreenMapping& map = frame.map;
    const SpriteArt* art = frame.sheet ? frame.sheet->Find(image.sprite) : nullptr;
    SpriteArt byName;
    if (!art) {
        // Sprites without art are drawn by their shape's name: the showcase's are flat colour.
        std::string sprite = image.sprite;
        std::transform(sprite.begin(), sprite.end(), sprite.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (sprite.find("star") != std::string::npos)
            byName.shape = SpriteShape::Star;
        else if (sprite.find("circle") != std::string::npos ||
                 sprite.find("round") != std::string::npos)
            byName.shape = SpriteShape::Circle;
        art = &byName;
    }
    const Rect r = PixelRect(*rect, map);
    const Color c = art->ownFill ? WithAlpha(art->fill, art->fill.a * image.color.a) : image.color;
    switch (art->shape) {
        case SpriteShape::None:
            break;
        case SpriteShape::Rect: {
            const auto k = rect->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
            list.AddQuadFilled(Im(map.UiToPixel(k[1])), Im(map.UiToPixel(k[2])),
                               Im(map.UiToPixel(k[3])), Im(map.UiToPixel(k[0])), ToImColor(c));
            break;
        }
        case SpriteShape::Button:
        case SpriteShape::Card:
        case SpriteShape::Ring:
            DrawShape(list, r, art->shape, c);
            break;
        case SpriteShape::Halo: {
            const float side = std::min(r.width, r.height);
            const float line = std::max(style_.ringMinLine, side * style_.ringLine);
            const ImVec2 centre{r.x + r.width / 2, r.y + r.height / 2};
            const float rad = std::max(0.0f, side / 2 - line * style_.ringOutline / 2);
            list.AddCircle(centre, rad, ToImColor(WithAlpha(style_.outline, c.a)), 48,
                           line * style_.ringOutline);
            list.AddCircle(centre, rad, ToImColor(c), 48, line);
            break;
        }
        case SpriteShape::Circle:
            if (art == &byName) {
                list.AddCircleFilled({r.x + r.width / 2, r.y + r.height / 2},
                                     std::min(r.width, r.height) / 2, ToImColor(c));
            } else {
                const float rad = std::min(r.width, r.height) / 2;
                list.AddCircleFilled({r.x + r.width / 2, r.y + r.height / 2}, rad,
                                     ToImColor(WithAlpha(style_.outline, c.a)), 32);
                list.AddCircleFilled({r.x + r.width / 2, r.y + r.height / 2},
                                     rad * style_.circleFill, ToImColor(c), 32);
            }
            break;
        case SpriteShape::Star:
            if (art == &byName)
                DrawStar(list, r, ToImColor(c), style_.starInner);
            else
                DrawOutlinedStar(list, r, c, style_);
            break;
    }
    if (!art->drawing.empty()) DrawStrokes(list, r, art->drawing, image.color, style_);
    DrawIcon(list, r, *art, image.color);
}

void UiPainter::DrawScene(Engine& engine, ImDrawList& list, const ScreenMapping& map) const {
    const Frame frame{map, engine.FindSystem<SpriteSheet>(), engine.FindSystem<InputSystem>(),
                      engine.GetTime().UnscaledTimeSinceStart()};
    // A button let go long enough ago has settled.
    std::erase_if(presses_, [&](const auto& p) {
        return !p.second.held && frame.now - p.second.releasedAt > style_.springSeconds;
    });
    for (Canvas* canvas : engine.System<UiSystem>().RootCanvases())
        DrawObject(canvas->GetObject(), list, frame);
    DrawWorldTexts(engine, list, map);
}

void UiPainter::DrawObject(SceneObject& o, ImDrawList& list, const Frame& frame) const {
    // The same walk as the UI's draw order: parents before children, siblings in order.
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return;
    const ScreenMapping& map = frame.map;
    const int firstVertex = list.VtxBuffer.Size;
    for (auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            DrawImage(*image, list, frame);
        } else if (auto* label = dynamic_cast<Text*>(c.get())) {
            if (const RectTransform* rect = label->GetRectTransform())
                DrawLabel(
                    list, PixelRect(*rect, map), label->text,
                    static_cast<float>(label->fontSize) * map.pixelsPerUi * VerticalScale(*rect),
                    label->alignment, label->color, true, style_.maxLabelOutline * map.pixelsPerUi);
        } else if (auto* slider = dynamic_cast<Slider*>(c.get())) {
            if (!HasGraphicBelow(o)) DrawSlider(*slider, list, map, style_);
        } else if (auto* toggle = dynamic_cast<Toggle*>(c.get())) {
            if (!HasGraphicBelow(o)) DrawToggle(*toggle, list, map);
        }
    }
    for (Transform* child : o.GetTransform().Children())
        DrawObject(child->GetObject(), list, frame);
    const bool held = HeldDown(o, frame.input);
    auto press = presses_.find(&o);
    if (held && press == presses_.end()) press = presses_.emplace(&o, Press{}).first;
    if (press == presses_.end()) return;
    Vec2 scale = style_.pressedScale;
    if (held) {
        press->second.held = true;
    } else {
        if (press->second.held) press->second = {false, frame.now};
        // The squash swings past rest and dies away.
        const auto t = static_cast<float>(frame.now - press->second.releasedAt);
        const float k = std::exp(-style_.springDamping * t) * std::cos(style_.springFrequency * t);
        scale = Vec2{1, 1} + (style_.pressedScale - Vec2{1, 1}) * k;
        if (t > style_.springSeconds) scale = {1, 1};
    }
    const Rect r = PixelRect(*o.GetComponent<RectTransform>(), map);
    Squash(list, firstVertex, {r.x + r.width / 2, r.y + r.height / 2}, scale);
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
        const WorldTextSpot spot =
            PlaceWorldText(*w, {s.x, s.y}, lineUi,
                           {static_cast<float>(map.uiWidth), static_cast<float>(map.uiHeight)});
        const float size = spot.line * map.pixelsPerUi;
        const Vec2 at = map.UiToPixel(spot.at);
        // A box around the anchor point, the text aligned inside it the same way; kept inside
        // the window's sides.
        const int a = static_cast<int>(w->anchor);
        const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
        const float boxH = size * 1.15f;
        const float width =
            DisplayFontFor(size, w->text)
                ->CalcTextSizeA(size, FLT_MAX, 0, w->text.data(), w->text.data() + w->text.size())
                .x;
        const float x = std::clamp(at.x - width * fx, 0.0f,
                                   std::max(0.0f, static_cast<float>(map.pixelWidth) - width));
        DrawLabel(list, {x, at.y - boxH * fy, width, boxH}, w->text, size, w->anchor, w->color,
                  false, style_.maxLabelOutline * map.pixelsPerUi);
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
