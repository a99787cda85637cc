/*
 * Turns drops in the two fighters' hit points into shake, draw hold, sound and a ring. Each late
 * update compares hit points with those kept from the last one, starts the effects on a drop, then
 * advances the ring from its stored start time.
 */
#include "content/game_scene/hit_feel.h"

#include <algorithm>

#include "platform/render/draw_hold.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

void HitFeel::LateUpdate() {
    for (size_t i = 0; i < fighters.size(); ++i) {
        const BaseCharacter* f = fighters[i].Get();
        if (!f) continue;
        // Hit points only fall within a fight; a rise is the next fight's reset.
        if (f->hp < last_[i] && last_[i] >= 1) Land(*f, last_[i] - f->hp, f->hp < 1);
        // Kept after every reading, so one drop lands once; the initial 0 makes the first reading
        // a baseline, not a blow.
        last_[i] = f->hp;
    }
    AnimateRing();
}

void HitFeel::Land(const BaseCharacter& struck, int points, bool knockedOut) {
    const float p = static_cast<float>(points);
    if (CameraShaker* s = shaker.Get(); s && !knockedOut)
        s->AddStress(std::min(maxStress, baseStress + stressPerPoint * p));
    // With the default values 3 points hold for 0.04 + 0.036 = 0.076 s, and 7 or more reach the
    // 0.12 cap.
    GetEngine().System<DrawHold>().Hold(
        knockedOut ? maxHold : std::min(maxHold, baseHold + holdPerPoint * p));
    AudioSource* sound = knockedOut    ? knockOut.Get()
                         : points <= 2 ? blows[0].Get()
                         : points <= 4 ? blows[1].Get()
                                       : blows[2].Get();
    if (sound) sound->Play();

    // The ring at the point of contact, where the fight put the damage text.
    const SceneObject* text = struck.shotText.Get();
    Camera* cam = camera.Get();
    RectTransform* rect = ring.Get() ? ring->GetRectTransform() : nullptr;
    if (!text || !cam || !rect) return;
    const Vec3 s = cam->WorldToScreenPoint(text->GetTransform().Position());
    if (s.z <= 0) return;
    const Vec2 screen = GetEngine().System<Screen>().Size();
    // Measured from the centre: (540, 960) on a 1080 x 1920 screen becomes (0, 0).
    rect->SetAnchoredPosition(Vec2{s.x, s.y} - screen * 0.5f);
    ringWidest_ = ringSize + ringPerPoint * (knockedOut ? 6.0f : std::min(p, 6.0f));
    ringStart_ = GetTime().UnscaledTimeSinceStart();
}

void HitFeel::AnimateRing() {
    Image* image = ring.Get();
    if (!image) return;
    // A negative start means no ring has burst yet; the huge age puts `k` past 1, which hides the
    // image.
    const double t = ringStart_ < 0 ? 1e9 : GetTime().UnscaledTimeSinceStart() - ringStart_;
    const float k = static_cast<float>(t) / ringSeconds;
    const bool shown = k < 1;
    if (image->GetObject().ActiveSelf() != shown) image->GetObject().SetActive(shown);
    if (!shown) return;
    // Bursts out fast and fades as it slows.
    const float grow = 1 - (1 - k) * (1 - k) * (1 - k);
    // Halfway, `grow` is 0.875, so the ring is already at about 91% of its widest, with alpha
    // 0.75.
    const float side = ringWidest_ * (0.3f + 0.7f * grow);
    image->GetRectTransform()->SetSize({side, side});
    image->color.a = 1 - k * k;
}
