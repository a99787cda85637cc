/*
 * Plays the game by queuing clicks and drags on a scripted input, one decision per frame at most.
 * BeforeFrame is the entry: it first watches for a stuck ad, then lets the queued gesture and the
 * pause after it run out, and only then acts on the panel that is showing. The step methods read
 * the scene and change it only through Click and Drag. The flags they share hold for one level, so
 * NewLevel must be called after each restart.
 */
#include "apps/fight_sim/sim_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "apps/fight_sim/sim_session.h"
#include "game/fight/base_character.h"
#include "game/fight/change_pos_script.h"
#include "game/fight/part_strength.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/services/ad_mediation.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

namespace {

// Where tilt drags begin: the middle of the screen, clear of the pause and pose buttons.
constexpr Vec2 kDragStart{540, 1100};
// Degrees of tilt per pixel dragged (the drag control's rate).
constexpr float kTiltPerPixel = 0.5f;
// The tilts the aim bot considers, each side of upright.
constexpr float kMaxAimTilt = 80;
// Unscaled seconds after its time was up at which a showing ad counts as stuck.
constexpr double kOverdueAdSeconds = 10;
// Keeps the overall limit from closing an ad that is still within its own time and the grace after
// it.
static_assert(SimBot::kLongestAdSeconds > AdMediation::kMaxTestSeconds + kOverdueAdSeconds,
              "the bot waits out every ad the settings allow");

// Folds an angle into the range above -180 up to 180: 350 becomes -10, and -180 becomes 180.
float Normalized(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Half the largest extent of a collider: how far it reaches past its centre.
float Reach(const Collider& c) {
    const ColliderShape s = c.Shape();
    const Vec3 scale = c.GetTransform().LossyScale();
    // The largest axis scale is used for the whole shape; the absolute value keeps a mirrored,
    // negative scale from shrinking it.
    const float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Half the longest edge, not the diagonal: a 1 x 2 x 1 box at scale 1.5 reaches 1.5.
    if (s.kind == ColliderShape::Kind::Box)
        return 0.5f * std::max({s.size.x, s.size.y, s.size.z}) * k;
    if (s.kind == ColliderShape::Kind::Capsule) return 0.5f * s.height * k;
    return s.radius * k;
}

}  // namespace

// The view, input and ads are kept by reference and must outlive the bot. The seed is mixed with a
// fixed constant, so the bot's source starts from another value than the run's seed yet repeats
// with it.
SimBot::SimBot(const SceneView& view, ScriptedInput& input, const SimOptions& options,
               AdMediation& ads)
    : view_(view),
      input_(input),
      kind_(options.bot),
      x2_(options.x2),
      ads_(ads),
      random_(options.seed ^ 0x5eed'b07ULL) {}

// Leaves the running wait, the ad counters and the stuck-ad total alone. Without this call
// endScreenFrames_ would still be past its limit, and the next end screen would be clicked away at
// once.
void SimBot::NewLevel() {
    poseChosen_ = false;
    x2Pressed_ = false;
    shopDone_ = false;
    tilted_ = false;
    wasFlying_ = false;
    endScreenFrames_ = 0;
}

int SimBot::Delay() {
    return kind_ == BotKind::random ? random_.Range(4, 16) : 6;
}

void SimBot::Click(const Handle<SceneObject>& widget) {
    const SceneObject* o = widget.Get();
    const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    // Nothing is queued and no wait is set, so the next frame is free to decide again.
    if (!rect) return;
    const Rect r = rect->WorldRect();
    input_.Click({r.x + r.width / 2, r.y + r.height / 2});
    Wait(Delay());
}

// The offsets are legs added one after the other, not positions; a leg of 0 is skipped and takes
// no frames.
void SimBot::Drag(float firstDx, float secondDx, int framesPerLeg) {
    Vec2 at = kDragStart;
    input_.PointerDown(at);
    for (float leg : {firstDx, secondDx}) {
        if (leg == 0) continue;
        for (int i = 0; i < framesPerLeg; ++i) {
            at.x += leg / static_cast<float>(framesPerLeg);
            input_.Then().PointerMove(at);
        }
    }
    input_.Then().PointerUp(at);
    // This wait starts only after the drag is done, because BeforeFrame returns on pending input
    // before it counts the wait down.
    Wait(2);
}

// A headless ad ends in the first frame after its time is up; one still there long after would
// hold the run for ever.
void SimBot::WatchAd() {
    if (!ads_.IsShowingAd()) {
        adFrames_ = overdueFrames_ = 0;
        return;
    }
    // Time is counted in frames of fixed length, so the limits do not depend on how fast the run
    // goes.
    ++adFrames_;
    if (ads_.SecondsLeft() <= 0) ++overdueFrames_;
    const double shown = adFrames_ * static_cast<double>(kSimFrameLength);
    const double overdue = overdueFrames_ * static_cast<double>(kSimFrameLength);
    if (overdue < kOverdueAdSeconds && shown < kLongestAdSeconds) return;
    ++stuckAds_;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", shown);
    Log::Error(std::string("fight-sim: the ad showing has not ended after ") + seconds +
               " s; the bot closes it");
    // Cleared before closing so that a following ad starts its count from zero.
    adFrames_ = overdueFrames_ = 0;
    ads_.Close();
}

void SimBot::BeforeFrame() {
    // Comes before the early returns below, so that an ad's frames are counted during gestures and
    // waits too.
    WatchAd();
    if (input_.PendingFrames() > 0) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (ads_.IsShowingAd()) return;
    // The order of these panel tests is a priority: the first one showing decides, so an end
    // screen wins over the shop, the menu and the fight.
    if (Shown(view_.losePanel) || Shown(view_.winPanel)) {
        // A moment on the end screen, as a player reads it.
        if (++endScreenFrames_ < 30) return;
        // The flag is set before the click, so the button is pressed once per level; after the ad
        // the next pass goes on to restart.
        if (x2_ && !x2Pressed_ && Shown(view_.doubleCoinsButton)) {
            x2Pressed_ = true;
            Click(view_.doubleCoinsButton);
            return;
        }
        Click(Shown(view_.losePanel) ? view_.loseRestartButton : view_.winRestartButton);
        return;
    }
    if (Shown(view_.shopPanel)) {
        ShopStep();
        return;
    }
    if (Shown(view_.menuPanel)) {
        MenuStep();
        return;
    }
    if (Shown(view_.gameUIPanel)) FightStep();
}

bool SimBot::MenuStep() {
    // shopDone_ stops the bot from going back into the shop on the same level.
    if (kind_ != BotKind::idle && !shopDone_ && AffordablePose() >= 0) {
        Click(view_.shopButton);
        return true;
    }
    Click(view_.playButton);
    return true;
}

bool SimBot::ShopStep() {
    // Asked again on each call, so the bot buys one pose at a time until its cash covers no other.
    const int pose = AffordablePose();
    if (pose >= 0 && kind_ != BotKind::idle) {
        Click(view_.buyButtons[pose]);
        return true;
    }
    shopDone_ = true;
    Click(view_.shopBackButton);
    return true;
}

int SimBot::AffordablePose() const {
    const Score* score = view_.score.Get();
    const ShopLogic* shop = view_.shop.Get();
    if (!score || !shop) return -1;
    int best = -1, bestPrice = std::numeric_limits<int>::max();
    for (int i = 0; i < 6; ++i) {
        const int price = shop->Price(i);
        // A negative price rules a pose out. The comparison is strict, so the lower index wins a
        // tie: with 50 cash and prices -1, 40, 30, 30 the answer is 2.
        if (price >= 0 && price <= score->cash && price < bestPrice) best = i, bestPrice = price;
    }
    return best;
}

bool SimBot::FightStep() {
    const BaseCharacter* player = view_.player.Get();
    if (!player) return false;
    if (Shown(view_.dragBoard)) {
        // From x 540 this goes right to 700 in 8 steps of 20, then left to 380 in 8 steps of 40.
        Drag(160, -320, 8);
        return true;
    }
    if (kind_ != BotKind::idle && !poseChosen_) {
        // Set before looking for a pose, so a level with no other owned pose is not searched again
        // each frame.
        poseChosen_ = true;
        const ChangePosScript* poses = view_.poses.Get();
        std::vector<int> owned;
        for (int i = 0; i < 6; ++i)
            if (Shown(view_.poseButtons[i]) && poses && i != poses->currentID) owned.push_back(i);
        if (!owned.empty()) {
            Click(view_.poseButtons[owned[random_.Range(0, static_cast<int>(owned.size()))]]);
            return true;
        }
    }
    const bool flying = player->flying && !player->isPause && !player->isRagdoll;
    // The start of a flight, not the flight itself, allows a new tilt, so there is at most one per
    // flight.
    if (flying && !wasFlying_) tilted_ = false;
    wasFlying_ = flying;
    if (kind_ == BotKind::idle || !flying || tilted_) return false;
    tilted_ = true;
    // At 0.5 degrees per pixel, a wanted change of 30 degrees is a drag of 60 pixels.
    const float dx =
        kind_ == BotKind::aim ? AimTilt() / kTiltPerPixel : random_.Range(-160.0f, 160.0f);
    // A drag under 2 pixels, which is less than 1 degree, is dropped, but the flight still counts
    // as tilted.
    if (std::fabs(dx) >= 2) Drag(dx, 0, kind_ == BotKind::aim ? 4 : random_.Range(3, 10));
    return true;
}

// The change of tilt, in degrees, that makes the strongest part lead towards the opponent.
float SimBot::AimTilt() const {
    // Tries 33 tilts from -80 to 80 in steps of 5. For each it finds the part that would reach
    // furthest towards the opponent, then keeps the tilt whose leading part is strongest.
    const BaseCharacter* player = view_.player.Get();
    const BaseCharacter* opponent = view_.opponent.Get();
    if (!player || !opponent) return 0;
    const Transform& root = player->GetTransform();
    const Vec3 origin = root.Position();
    Vec3 toward = opponent->GetTransform().Position() - origin;
    const float length = toward.Magnitude();
    // Too close for a direction; dividing by this length would give a meaningless one.
    if (length < 1e-4f) return 0;
    toward = toward / length;
    const Quat inverse = Quat::Inverse(root.Rotation());

    struct Part {
        Vec3 local;
        float reach;
        int strength;
    };
    std::vector<Part> parts;
    for (const Collider* c : player->GetObject().GetComponentsInChildren<Collider>()) {
        // The numbered parts, by the strength the hit resolution gives them.
        const int digit = OwnStrength(c->Name());
        if (digit <= 0 || !c->IsActiveAndEnabled()) continue;
        const Vec3 centre = c->GetTransform().TransformPoint(c->center);
        // Centres are stored relative to the player's present rotation, so each candidate rotation
        // can be applied to them directly.
        parts.push_back({inverse * (centre - origin), Reach(*c), digit});
    }
    if (parts.empty()) return 0;

    const float current = Normalized(root.EulerAngles().x);
    // Strengths here are at least 1, so the first candidate replaces this start value.
    float bestTilt = current;
    int bestStrength = -1;
    float bestLead = 0;
    for (float tilt = -kMaxAimTilt; tilt <= kMaxAimTilt; tilt += 5) {
        const Quat turn = Quat::Euler(tilt, 90, 0);
        const Part* lead = nullptr;
        float leadAt = -1e9f;
        for (const Part& p : parts) {
            const float at = Vec3::Dot(turn * p.local, toward) + p.reach;
            if (at > leadAt) leadAt = at, lead = &p;
        }
        // Among equal strengths the tilt nearest the current one wins: at 12 degrees, 10 beats 5
        // and 15, giving a change of -2. The small margin keeps the earlier candidate when two are
        // equally near.
        const bool better = lead->strength > bestStrength ||
                            (lead->strength == bestStrength &&
                             std::fabs(tilt - current) < std::fabs(bestTilt - current) - 1e-3f);
        if (better) bestTilt = tilt, bestStrength = lead->strength, bestLead = leadAt;
    }
    (void)bestLead;
    return bestTilt - current;
}
