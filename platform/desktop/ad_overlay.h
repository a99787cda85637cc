#pragma once

#include <string>

#include "platform/core/rect.h"
#include "platform/desktop/overlay.h"

namespace Platform {

class AdMediation;
class Screen;
enum class AdKind;

/// The ad-mediation facility as the player sees it in the window, over the game:
/// - a full-screen ad with its kind, the countdown of its seconds left and a close button
///   (AdMediation::Close: a rewarded ad closed before its end is skipped, after it completed);
///   while it shows it takes every event, so the game beneath gets none;
/// - the banner, a strip at its edge while it is showing, which takes the presses on it;
/// - the mediation debug menu while it is open: the network, each ad unit's readiness and a
///   close button; it takes every pointer event, as a modal window does.
/// Layout is in UI pixels (bottom-left origin, as input arrives) from the engine's Screen.
class AdOverlay : public Overlay {
public:
    AdOverlay(AdMediation& ads, const Screen& screen) : ads_(ads), screen_(screen) {}

    /// "Test interstitial", "Test rewarded ad", "Test rewarded interstitial".
    static const char* KindTitle(AdKind kind);
    /// The countdown line of the showing ad ("Reward in 3 s", "Ad ends in 3 s", or what the
    /// close button does now).
    std::string CountdownText() const;

    bool Active() const override;
    bool TakeInput(const InputEvent& event) override;
    bool CoversTheGame() const override;
    std::string CoverAt(Vec2 ui) const override;
    void Draw(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) override;

    // Where things are, in UI pixels (tests press them).
    Rect CloseButton() const;
    Rect BannerStrip() const;
    Rect DebugMenu() const;
    Rect DebugMenuCloseButton() const;

private:
    bool BannerShowing() const;
    // A press that began on `button` and ends on it is a click; true when this event ends one.
    bool Clicked(const InputEvent& event, Rect button, bool& pressed);
    void DrawAd(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) const;
    void DrawBanner(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) const;
    void DrawDebugMenu(const ScreenMapping& map) const;

    AdMediation& ads_;
    const Screen& screen_;
    bool closePressed_ = false;
    bool menuClosePressed_ = false;
    bool bannerPressed_ = false;
};

}  // namespace Platform
