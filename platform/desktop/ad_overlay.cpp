/*
 * Shows the ad mediation's state over the game window and turns presses on it into calls to that
 * mediation. TakeInput and Draw read the mediation's state afresh on every call; the overlay's own
 * changing state is three flags that remember where a press began. Layout methods give rectangles
 * in UI pixels from the screen's size, and hit testing and drawing share them, so a control is
 * pressed where it is seen. PixelRect converts them just before drawing. In input the full-screen
 * ad comes before the debug menu, and the menu before the banner.
 */
#include "platform/desktop/ad_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/ui_painter.h"
#include "platform/scene/screen.h"
#include "platform/services/ad_mediation.h"

namespace Platform {

namespace {

// Sizes in UI pixels of the 1080 x 1920 reference.
constexpr float kCloseSize = 150;
constexpr float kCloseMargin = 48;
constexpr float kBannerHeight = 170;  // a 50-point banner on a phone of three pixels a point

constexpr Color kHint{0.75f, 0.78f, 0.85f, 1};

// A UI rectangle (bottom-left origin) as drawable pixels (top-left origin).
Rect PixelRect(Rect ui, const ScreenMapping& map) {
    // UI y grows upward, so the upper edge is y + height: a strip {0, 0, 1080, 170} is anchored at
    // UI point (0, 170), and from there its height runs down in pixels.
    const Vec2 topLeft = map.UiToPixel({ui.x, ui.y + ui.height});
    return {topLeft.x, topLeft.y, ui.width * map.pixelsPerUi, ui.height * map.pixelsPerUi};
}

ImVec2 Min(Rect r) {
    return {r.x, r.y};
}

ImVec2 Max(Rect r) {
    return {r.x + r.width, r.y + r.height};
}

const char* ReadinessText(const AdMediation& ads, AdKind kind) {
    if (!ads.IsInitialized()) return "off";
    // Tested before readiness, so the kind on screen reads "showing" whatever IsReady answers for
    // it.
    if (ads.IsShowingAd() && ads.ShowingKind() == kind) return "showing";
    return ads.IsReady(kind) ? "ready" : "not ready";
}

const char* UnitName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::RewardedInterstitial:
            return "Rewarded interstitial";
    }
    // Reached for a value outside the enumerators above; with no default case, a compiler can warn
    // when a new kind is not handled.
    return "";
}

const char* BannerText(BannerState state) {
    switch (state) {
        case BannerState::Hidden:
            return "hidden";
        case BannerState::Loading:
            return "loading";
        case BannerState::Showing:
            return "showing";
    }
    return "";
}

}  // namespace

const char* AdOverlay::KindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Test interstitial";
        case AdKind::Rewarded:
            return "Test rewarded ad";
        case AdKind::RewardedInterstitial:
            return "Test rewarded interstitial";
    }
    return "Test ad";
}

std::string AdOverlay::CountdownText() const {
    if (!ads_.IsShowingAd()) return {};
    // Both rewarded kinds share the reward wording; the plain interstitial alone has nothing to
    // earn.
    const bool rewarded = ads_.ShowingKind() != AdKind::Interstitial;
    // Whole seconds rounded up, so that "0 s" never shows while the ad still runs.
    const auto left = static_cast<long>(std::ceil(ads_.SecondsLeft() - 1e-6));
    if (left <= 0) return rewarded ? "Reward earned: close the ad" : "Close the ad";
    return (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
}

bool AdOverlay::BannerShowing() const {
    return ads_.GetBannerState() == BannerState::Showing;
}

bool AdOverlay::Active() const {
    return ads_.IsShowingAd() || ads_.IsDebugMenuOpen() || BannerShowing();
}

bool AdOverlay::CoversTheGame() const {
    return ads_.IsShowingAd();
}

// Asks in the same order as TakeInput. The ad and the menu cover any point, the banner its strip
// alone; an empty string means that nothing here lies over the point.
std::string AdOverlay::CoverAt(Vec2 ui) const {
    if (ads_.IsShowingAd()) return "the full-screen ad";
    if (ads_.IsDebugMenuOpen()) return "the mediation debug menu";
    if (BannerShowing() && BannerStrip().Contains(ui)) return "the banner";
    return {};
}

Rect AdOverlay::CloseButton() const {
    const Vec2 s = screen_.Size();
    // On a 1080 x 1920 screen this is x = 1080 - 48 - 150 = 882 and y = 1920 - 48 - 150 = 1722,
    // the lower left corner of the square.
    return {s.x - kCloseMargin - kCloseSize, s.y - kCloseMargin - kCloseSize, kCloseSize,
            kCloseSize};
}

Rect AdOverlay::BannerStrip() const {
    const Vec2 s = screen_.Size();
    // With the origin at the bottom, a top banner starts one banner height below the screen's top,
    // and any other position rests on 0.
    const float y = ads_.GetBannerPosition() == BannerPosition::Top ? s.y - kBannerHeight : 0;
    return {0, y, s.x, kBannerHeight};
}

Rect AdOverlay::DebugMenu() const {
    const Vec2 s = screen_.Size();
    // A screen 1080 wide gives 928.8; the cap of 960 takes over beyond a width of about 1116. The
    // height does not scale with the screen.
    const float w = std::min(s.x * 0.86f, 960.0f), h = 900;
    return {(s.x - w) / 2, (s.y - h) / 2, w, h};
}

Rect AdOverlay::DebugMenuCloseButton() const {
    const Rect m = DebugMenu();
    // A fifth of the width is left free on either side, which centres the button; 50 is its
    // distance from the menu's lower edge.
    return {m.x + m.width * 0.2f, m.y + 50, m.width * 0.6f, 130};
}

// The caller passes the flag of the button in question, so presses on different buttons do not
// mix. A press elsewhere, or with another mouse button, clears it. Moves leave it alone, so
// dragging off the button and back before the release still clicks.
bool AdOverlay::Clicked(const InputEvent& event, Rect button, bool& pressed) {
    if (event.type == InputEventType::PointerDown) {
        pressed = event.button == PointerButton::Left && button.Contains(event.position);
    } else if (event.type == InputEventType::PointerUp && event.button == PointerButton::Left) {
        const bool click = pressed && button.Contains(event.position);
        pressed = false;
        return click;
    }
    return false;
}

bool AdOverlay::TakeInput(const InputEvent& event) {
    if (ads_.IsShowingAd()) {
        // Forgets presses begun before the ad appeared, so that a release after it has gone cannot
        // complete them.
        menuClosePressed_ = bannerPressed_ = false;
        if (Clicked(event, CloseButton(), closePressed_)) ads_.Close();
        return true;  // the game beneath gets nothing while the ad covers it
    }
    closePressed_ = false;
    if (ads_.IsDebugMenuOpen()) {
        bannerPressed_ = false;
        // Keys pass through the open menu; pointer events below are taken whether they hit its
        // button or not.
        if (!event.IsPointer()) return false;
        if (Clicked(event, DebugMenuCloseButton(), menuClosePressed_)) ads_.CloseDebugMenu();
        return true;
    }
    menuClosePressed_ = false;
    if (!BannerShowing() || !event.IsPointer()) {
        bannerPressed_ = false;
        return false;
    }
    // The banner takes a press that lands on it, and the rest of that press; a press that
    // began on the game stays the game's wherever it is released.
    if (event.type == InputEventType::PointerDown && BannerStrip().Contains(event.position)) {
        bannerPressed_ = true;
        return true;
    }
    // No press of the banner's is under way, so this move or release belongs to the game, even
    // over the strip.
    if (!bannerPressed_) return false;
    // The release ends the banner's press but is itself still taken, so the game does not see a
    // release without its press.
    if (event.type == InputEventType::PointerUp) bannerPressed_ = false;
    return true;
}

void AdOverlay::Draw(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) {
    // The ad paints the whole window opaquely, so a banner beneath it would be drawn for nothing.
    if (BannerShowing() && !ads_.IsShowingAd()) DrawBanner(list, map, painter);
    if (ads_.IsDebugMenuOpen()) DrawDebugMenu(map);
    if (ads_.IsShowingAd()) DrawAd(list, map, painter);
}

void AdOverlay::DrawAd(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) const {
    const float k = map.pixelsPerUi;
    const Vec2 s = screen_.Size();
    const AdKind kind = ads_.ShowingKind();
    const bool rewarded = kind != AdKind::Interstitial;
    // Filled in drawable pixels rather than through a UI rectangle, so it reaches the window's
    // edges whatever the mapping.
    list.AddRectFilled({0, 0},
                       {static_cast<float>(map.pixelWidth), static_cast<float>(map.pixelHeight)},
                       IM_COL32(18, 22, 38, 255));

    // The "creative": a bright card with the kind and the network.
    const Rect card = PixelRect({s.x * 0.08f, s.y * 0.42f, s.x * 0.84f, s.y * 0.3f}, map);
    list.AddRectFilled(Min(card), Max(card),
                       rewarded ? IM_COL32(250, 180, 40, 255) : IM_COL32(70, 140, 250, 255),
                       40 * k);
    // The card is already in pixels, where y grows downward: the title's box spans 12% to 52% of
    // its height from the top, the network's 55% to 85%.
    painter.DrawText(list, {card.x, card.y + card.height * 0.12f, card.width, card.height * 0.4f},
                     KindTitle(kind), 88 * k, TextAnchor::MiddleCenter, {0.07f, 0.08f, 0.14f, 1});
    painter.DrawText(list, {card.x, card.y + card.height * 0.55f, card.width, card.height * 0.3f},
                     std::string(AdMediation::kTestNetwork), 56 * k, TextAnchor::MiddleCenter,
                     {0.07f, 0.08f, 0.14f, 0.8f});

    // The countdown and what closing does now.
    const Rect count = PixelRect({0, s.y * 0.3f, s.x, 110}, map);
    painter.DrawText(list, count, CountdownText(), 64 * k, TextAnchor::MiddleCenter, Color::White(),
                     false);
    if (rewarded && ads_.SecondsLeft() > 0) {
        // UI y grows upward, so subtracting 90 puts the hint below the countdown; its height of 80
        // leaves a gap of 10.
        const Rect hint = PixelRect({0, s.y * 0.3f - 90, s.x, 80}, map);
        painter.DrawText(list, hint, "Closing now skips the reward", 40 * k,
                         TextAnchor::MiddleCenter, kHint, false);
    }

    // The close button: a ring with a cross, top right.
    const Rect close = PixelRect(CloseButton(), map);
    const ImVec2 c{close.x + close.width / 2, close.y + close.height / 2};
    const float r = close.width / 2;
    list.AddCircleFilled(c, r, IM_COL32(255, 255, 255, 230), 32);
    // Each arm ends at 0.42 * sqrt(2), about 0.59 of the radius from the centre, so the cross
    // stays inside the disc.
    const float a = r * 0.42f;
    const ImU32 ink = IM_COL32(18, 22, 38, 255);
    list.AddLine({c.x - a, c.y - a}, {c.x + a, c.y + a}, ink, 12 * k);
    list.AddLine({c.x - a, c.y + a}, {c.x + a, c.y - a}, ink, 12 * k);
}

void AdOverlay::DrawBanner(ImDrawList& list, const ScreenMapping& map,
                           const UiPainter& painter) const {
    const float k = map.pixelsPerUi;
    const Rect strip = PixelRect(BannerStrip(), map);
    list.AddRectFilled(Min(strip), Max(strip), IM_COL32(245, 245, 245, 255));
    list.AddRectFilled(Min(strip), {strip.x + strip.width, strip.y + 6 * k},
                       IM_COL32(70, 140, 250, 255));
    // The two text boxes overlap between 55% and 62% of the strip, but the centred lines stay
    // apart: in a strip of 170 their middles lie near 53 and 123.
    painter.DrawText(list, {strip.x, strip.y, strip.width, strip.height * 0.62f}, "Test banner",
                     52 * k, TextAnchor::MiddleCenter, {0.1f, 0.12f, 0.2f, 1}, false);
    painter.DrawText(list,
                     {strip.x, strip.y + strip.height * 0.55f, strip.width, strip.height * 0.35f},
                     std::string(AdMediation::kTestNetwork), 34 * k, TextAnchor::MiddleCenter,
                     {0.35f, 0.38f, 0.45f, 1}, false);
}

void AdOverlay::DrawDebugMenu(const ScreenMapping& map) const {
    // A Dear ImGui window, drawn only: its close button is pressed through TakeInput, as every
    // other control of the game is.
    const float k = map.pixelsPerUi;
    const Rect menu = PixelRect(DebugMenu(), map);
    // Position, size and background apply to the next Begin, so they must be set before it;
    // setting them on every drawing keeps the window on the current layout.
    ImGui::SetNextWindowPos(Min(menu));
    ImGui::SetNextWindowSize({menu.width, menu.height});
    ImGui::SetNextWindowBgAlpha(0.96f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Mediation debugger", nullptr, flags)) {
        // Aims at text 40 UI pixels high but does not shrink the font: at k = 0.5 a 13-pixel font
        // is scaled by 20 / 13, at k = 0.25 it stays at 1.
        ImGui::SetWindowFontScale(std::max(1.0f, 40 * k / ImGui::GetFont()->FontSize));
        ImGui::Text("Network: %s", std::string(AdMediation::kTestNetwork).c_str());
        ImGui::Text("Initialized: %s", ads_.IsInitialized() ? "yes" : "no");
        ImGui::Separator();
        ImGui::Text("Ad units");
        ImGui::BulletText("Banner: %s", BannerText(ads_.GetBannerState()));
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial})
            ImGui::BulletText("%s: %s", UnitName(kind), ReadinessText(ads_, kind));
        const Rect close = PixelRect(DebugMenuCloseButton(), map);
        // Placed on the very rectangle that TakeInput tests. The button's result is ignored
        // because a window without inputs cannot report a press.
        ImGui::SetCursorScreenPos(Min(close));
        ImGui::Button("Close", {close.width, close.height});
    }
    // ImGui requires End after every Begin, also when Begin returned false.
    ImGui::End();
}

}  // namespace Platform
