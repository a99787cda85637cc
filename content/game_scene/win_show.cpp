/*
 * Plays the win panel's show: stars light in turn, the score counts up, coins fly to the cash
 * counter and a new look is revealed. Start reads the result the end screen left, Begin resets the
 * clock, and each LateUpdate hands the elapsed time to Show. Show works out the frame from that
 * time and overwrites the star colours and score text, so Start must read them first.
 */
#include "content/game_scene/win_show.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

using namespace Platform;

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// The centre of a widget, as a position on a centred screen-filling widget.
Vec2 Centre(const RectTransform& r, Vec2 screen) {
    // On a 1080-wide screen a widget centred at x = 800 gives 260.
    const Rect w = r.WorldRect();
    return Vec2{w.x + w.width / 2, w.y + w.height / 2} - screen * 0.5f;
}
}  // namespace

void WinShow::Start() {
    // The end screen has lit its stars and written its score in its own first run, just
    // before this one.
    started_ = true;
    // Text that does not start with a number gives 0, and then no coins fly.
    if (Text* s = score.Get()) target_ = std::atoi(s->text.c_str());
    lit_ = 0;
    for (const auto& star : stars)
        if (const Image* i = star.Get(); i && i->color == Color::White()) ++lit_;
    Begin();
}

void WinShow::OnEnable() {
    // Until Start has read the result there is nothing to play; later showings restart from here.
    if (started_) Begin();
}

void WinShow::Begin() {
    // Unscaled time keeps the show running when the game's time is slowed or stopped.
    start_ = GetTime().UnscaledTimeSinceStart();
    starsSounded_ = 0;
    revealAt_ = -1;
    if (SceneObject* u = unlocked.Get()) u->SetActive(false);
    const Vec2 screen = GetEngine().System<Screen>().Size();
    if (score.Get()) scoreAt_ = Centre(*score->GetRectTransform(), screen);
    if (cashCounter.Get()) cashAt_ = Centre(*cashCounter, screen);
    Show(0);
}

void WinShow::LateUpdate() {
    Show(static_cast<float>(GetTime().UnscaledTimeSinceStart() - start_));
}

void WinShow::Show(float t) {
    for (size_t i = 0; i < stars.size(); ++i) {
        Image* star = stars[i].Get();
        if (!star) continue;
        const float at = firstStar + starGap * static_cast<float>(i);
        const bool lit = static_cast<int>(i) < lit_ && t >= at;
        star->color = lit ? litColor : unlitColor;
        // A lit star pops in from larger and settles.
        const float pop = lit ? 1 + 0.5f * std::max(0.0f, 1 - (t - at) / 0.2f) : 1;
        // The scale falls from 1.5 to 1 in 0.2 seconds; halfway it is 1.25.
        star->GetTransform().SetLocalScale({pop, pop, 1});
        // Show runs every frame, so this count lets each star sound once per show.
        if (lit && starsSounded_ <= static_cast<int>(i)) {
            starsSounded_ = static_cast<int>(i) + 1;
            if (AudioSource* s = starSound.Get()) s->Play();
        }
    }
    const float k = Clamp01((t - countFrom) / countSeconds);
    // Fast at first, then slowing: halfway through the time, a score of 100 already reads 75.
    const int now = static_cast<int>(std::lround(target_ * (1 - (1 - k) * (1 - k))));
    // Sounds when the tens change, as from 38 to 41, and at most once a frame. The second test
    // mutes the drop to 0 on a restart.
    if (now / 10 != shown_ / 10 && now > shown_)
        if (AudioSource* s = coinSound.Get()) s->Play();
    shown_ = now;
    if (Text* s = score.Get()) s->text = std::to_string(shown_);

    for (size_t i = 0; i < coins.size(); ++i) {
        Image* coin = coins[i].Get();
        if (!coin) continue;
        // Below 0 the coin still waits its turn; at 1 it has landed and is hidden.
        const float c = (t - coinsFrom - coinGap * static_cast<float>(i)) / coinSeconds;
        const bool flying = target_ > 0 && c >= 0 && c < 1;
        if (coin->GetObject().ActiveSelf() != flying) coin->GetObject().SetActive(flying);
        if (!flying) continue;
        // Up and over in an arc, faster towards the counter.
        const float e = c * c;
        // At c = 0.5 the coin is a quarter of the way along but at the arc's full 180 pixels of
        // lift.
        const Vec2 p = scoreAt_ + (cashAt_ - scoreAt_) * e + Vec2{0, 180 * std::sin(c * 3.1416f)};
        coin->GetRectTransform()->SetAnchoredPosition(p);
        const float side = 90 * (1 - 0.4f * e);
        coin->GetRectTransform()->SetSize({side, side});
    }

    // A new look: the skin's confetti went off with this win.
    if (revealAt_ < 0 && confetti.Get() && confetti->ActiveSelf()) revealAt_ = std::max(t, 1.2f);
    // revealAt_ is fixed once per show, at 1.2 seconds or later if the confetti is seen later.
    const bool reveal = revealAt_ >= 0 && t >= revealAt_;
    if (SceneObject* u = unlocked.Get(); u && u->ActiveSelf() != reveal) {
        u->SetActive(reveal);
        if (reveal)
            if (AudioSource* s = revealSound.Get()) s->Play();
    }
    if (Image* b = unlockBurst.Get()) {
        // Without a reveal r is 1, which keeps the burst hidden. Otherwise it grows from 200 to
        // 900 over 0.6 seconds while fading out.
        const float r = reveal ? (t - revealAt_) / 0.6f : 1;
        const bool shown = r < 1;
        if (b->GetObject().ActiveSelf() != shown) b->GetObject().SetActive(shown);
        if (shown) {
            const float side = 200 + 700 * (1 - (1 - r) * (1 - r));
            b->GetRectTransform()->SetSize({side, side});
            b->color.a = 1 - r;
        }
    }
}
