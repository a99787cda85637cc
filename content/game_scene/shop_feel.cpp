/*
 * Detects the outcome of a tap by comparing a pose's ownership now with the copy kept in `owned_`.
 * `LateUpdate` renews that copy each frame, so `Tapped` must run after the shop has handled the
 * click and before the next `LateUpdate`, or a purchase goes unnoticed. `Tapped` only starts an
 * effect by noting its time; `LateUpdate` then moves the button and the burst, on unscaled time.
 */
#include "content/game_scene/shop_feel.h"

#include <cmath>

#include "platform/scene/scene_object.h"

using namespace Platform;

// Ownership is read from the button's label: the case-sensitive text "Purchase" in it means owned,
// so rewording the labels changes the result. A missing shop, index or label counts as not owned.
bool ShopFeel::Owned(size_t i) const {
    const ShopLogic* s = shop.Get();
    return s && i < s->buyTexts.size() && s->buyTexts[i].Get() &&
           s->buyTexts[i]->text.find("Purchase") != std::string::npos;
}

// Takes in what changed while disabled, so that it is not taken for a fresh purchase; before
// `Start` there is nothing to renew.
void ShopFeel::OnEnable() {
    if (!started_) return;
    for (size_t i = 0; i < owned_.size(); ++i)
        owned_[i] = Owned(i);
}

void ShopFeel::Start() {
    started_ = true;
    owned_.assign(buttons.size(), false);
    rest_.clear();
    for (size_t i = 0; i < buttons.size(); ++i) {
        owned_[i] = Owned(i);
        rest_.push_back(buttons[i].Get() ? buttons[i]->AnchoredPosition() : Vec2{});
    }
}

int ShopFeel::Shaking() const {
    return shaking_;
}

void ShopFeel::Tapped(int index) {
    // A negative index turns into a huge one here and fails the bound check too.
    const auto i = static_cast<size_t>(index);
    if (i >= owned_.size()) return;
    const double now = GetTime().UnscaledTimeSinceStart();
    if (Owned(i) && !owned_[i]) {
        // Just bought.
        owned_[i] = true;
        if (AudioSource* s = purchase.Get()) s->Play();
        if (AudioSource* s = reveal.Get()) s->Play();
        if (Image* b = burst.Get(); b && i < iconCentres.size()) {
            b->GetRectTransform()->SetAnchoredPosition(iconCentres[i]);
            burstStart_ = now;
        }
    } else if (!Owned(i)) {
        if (AudioSource* s = refused.Get()) s->Play();
        // Only one shake is tracked, so the button still moving goes back to its rest position
        // before the new shake takes over.
        if (shaking_ >= 0 && buttons[static_cast<size_t>(shaking_)].Get())
            buttons[static_cast<size_t>(shaking_)]->SetAnchoredPosition(
                rest_[static_cast<size_t>(shaking_)]);
        shaking_ = index;
        shakeStart_ = now;
    }
}

void ShopFeel::LateUpdate() {
    const double now = GetTime().UnscaledTimeSinceStart();
    for (size_t i = 0; i < owned_.size(); ++i)
        owned_[i] = Owned(i);
    if (shaking_ >= 0) {
        const auto i = static_cast<size_t>(shaking_);
        const auto t = static_cast<float>(now - shakeStart_);
        RectTransform* b = buttons[i].Get();
        if (t >= shakeSeconds || !b) {
            if (b) b->SetAnchoredPosition(rest_[i]);
            shaking_ = -1;
        } else if (b) {
            // A shake of the head: quick, dying away.
            b->SetAnchoredPosition(
                rest_[i] + Vec2{shakePixels * std::sin(t * 45) * (1 - t / shakeSeconds), 0});
        }
    }
    if (Image* b = burst.Get()) {
        // A negative start means no burst yet: `k` is then 1, which keeps the image hidden.
        const auto k = static_cast<float>(burstStart_ < 0 ? 1 : (now - burstStart_) / burstSeconds);
        const bool shown = k < 1;
        if (b->GetObject().ActiveSelf() != shown) b->GetObject().SetActive(shown);
        if (shown) {
            // Grows fast, then slows: at `k` 0.5 this is 0.75, so the default side is 160 + 300 *
            // 0.75 = 385 at half opacity.
            const float grow = 1 - (1 - k) * (1 - k);
            const float side = burstFrom + (burstTo - burstFrom) * grow;
            b->GetRectTransform()->SetSize({side, side});
            b->color.a = 1 - k;
        }
    }
}
