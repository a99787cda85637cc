// The art of the UI's sprites: chunky rounded buttons, the icons, and the six poses drawn as
// small figures from their joint angles, so that each pose button shows the pose it takes.
#include <algorithm>
#include <array>
#include <string>

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "game/fight/base_character.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/sprite_art.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

SpriteArt ButtonArt(Icon icon = Icon::None) {
    SpriteArt a;
    a.shape = SpriteShape::Button;
    a.icon = icon;
    a.iconAt = {0.5f, 0.54f};  // above the base the body stands on
    return a;
}

SpriteArt IconButtonArt(Icon icon) {
    SpriteArt a = ButtonArt(icon);
    a.ownFill = true;
    a.fill = kIconButtonColor;
    a.iconSize = 0.66f;
    return a;
}

// A pose seen by the camera (the player's side, facing +x): round strokes in the unit square.
std::vector<SpriteStroke> PoseFigure(const FighterParts& fighter,
                                     const BaseCharacter::positionsPlayer& pose) {
    const BodyModel& body = fighter.body;
    const Quat rootTurn = fighter.root->GetTransform().Rotation();
    auto local = [](const SceneObject* o) { return o->GetTransform().LocalPosition(); };
    const Vec3 angles[8] = {pose.LS, pose.RS, pose.LA,  pose.RA,
                            pose.LL, pose.RL, pose.LDL, pose.RDL};
    struct Limb {
        Vec3 root, bend, end;
    };
    std::array<Limb, 4> limbs;  // left arm, right arm, left leg, right leg
    for (int k = 0; k < 4; ++k) {
        const int upper = (k < 2 ? 0 : 4) + k % 2, lower = upper + 2;
        const SceneObject* j1 = body.joints[static_cast<size_t>(upper)];
        const SceneObject* j2 = body.joints[static_cast<size_t>(lower)];
        const Quat r1 = rootTurn * Quat::Euler(angles[upper]);
        const Quat r2 = r1 * Quat::Euler(angles[lower]);
        Limb& l = limbs[static_cast<size_t>(k)];
        l.root = rootTurn * local(j1);
        l.bend = l.root + r1 * local(j2);
        l.end = l.bend + r2 * local(body.fists[static_cast<size_t>(k)]);
    }
    const Vec3 head = rootTurn * local(body.head);
    const Vec3 neck = (limbs[0].root + limbs[1].root) * 0.5f;
    const Vec3 hips = (limbs[2].root + limbs[3].root) * 0.5f;

    // Fitted into the square with a margin; the head's radius counts.
    float x0 = head.x - kHeadRadius, x1 = head.x + kHeadRadius;
    float y0 = head.y - kHeadRadius, y1 = head.y + kHeadRadius;
    for (const Limb& l : limbs)
        for (Vec3 p : {l.root, l.bend, l.end}) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    const float span = std::max(x1 - x0, y1 - y0);
    const float scale = 0.78f / span;
    const Vec2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
    auto at = [&](Vec3 p) {
        return Vec2{0.5f + (p.x - mid.x) * scale, 0.5f + (p.y - mid.y) * scale};
    };
    const float limb = 0.085f;
    // One colour with one outline under all strokes: the figure reads as a silhouette, so the
    // order of the limbs does not show.
    std::vector<SpriteStroke> strokes;
    for (const Limb& l : limbs) {
        strokes.push_back({at(l.root), at(l.bend), limb});
        strokes.push_back({at(l.bend), at(l.end), limb});
    }
    strokes.push_back({at(neck), at(hips), limb * 2.3f});
    strokes.push_back({at(head), at(head), kHeadRadius * 3 * scale});
    return strokes;
}

}  // namespace

void RegisterUiArt(Engine& e, const SceneParts& parts) {
    SpriteSheet& sheet = e.System<SpriteSheet>();
    sheet.Set("Button", ButtonArt());
    // For sale: a coin beside the price. Owned: green, with a check mark on its corner.
    SpriteArt sale = ButtonArt(Icon::Coin);
    sale.iconAt = {0.13f, 0.54f};
    sale.iconSize = 0.5f;
    sale.iconColor = kCashColor;
    sheet.Set("ButtonForSale", sale);
    SpriteArt ad = ButtonArt(Icon::Video);
    ad.iconAt = {0.12f, 0.54f};
    ad.iconSize = 0.5f;
    sheet.Set("ButtonAd", ad);
    // Owned: green. For sale, the shop shows a padlock on the pose's icon.
    SpriteArt owned = ButtonArt();
    owned.ownFill = true;
    owned.fill = kOwnedColor;
    sheet.Set("ButtonOwned", owned);
    SpriteArt lock;
    lock.shape = SpriteShape::None;
    lock.icon = Icon::Lock;
    lock.iconSize = 0.6f;
    lock.badge = kLockColor;
    sheet.Set("Lock", lock);
    // The sound pair shows what a press turns off or on (every sound, the music with it); the
    // flag shows its own state as a switch, since it silences nothing.
    sheet.Set("SoundOn", IconButtonArt(Icon::VolumeUp));
    sheet.Set("SoundOff", IconButtonArt(Icon::VolumeOff));
    sheet.Set("SoundFlagOn", IconButtonArt(Icon::ToggleOn));
    sheet.Set("SoundFlagOff", IconButtonArt(Icon::ToggleOff));
    sheet.Set("Pause", IconButtonArt(Icon::Pause));
    SpriteArt coin;
    coin.shape = SpriteShape::None;
    coin.icon = Icon::Coin;
    coin.iconTinted = true;
    coin.iconSize = 1;
    sheet.Set("Coin", coin);
    SpriteArt pill;
    pill.shape = SpriteShape::Card;
    pill.ownFill = true;
    pill.fill = kHudPillColor;
    sheet.Set("HudPill", pill);
    SpriteArt ring;
    ring.shape = SpriteShape::Ring;
    ring.icon = Icon::Check;
    ring.iconAt = {0.86f, 0.86f};
    ring.iconSize = 0.34f;
    ring.badge = kMarkColor;
    sheet.Set("PoseMark", ring);
    SpriteArt heart = coin;
    heart.icon = Icon::Heart;
    sheet.Set("Heart", heart);
    SpriteArt swipe = coin;
    swipe.icon = Icon::Swipe;
    sheet.Set("Swipe", swipe);
    SpriteArt numberBadge;
    numberBadge.shape = SpriteShape::Circle;
    sheet.Set("NumberBadge", numberBadge);
    SpriteArt star;
    star.shape = SpriteShape::Star;
    sheet.Set("Star", star);
    SpriteArt bar;
    bar.shape = SpriteShape::Card;
    sheet.Set("HealthBar", bar);
    // A blow's ring, a purchase's and an unlock's burst.
    SpriteArt halo;
    halo.shape = SpriteShape::Halo;
    sheet.Set("Burst", halo);
    // The end panels' cards, and the lose panel's face.
    SpriteArt panelCard;
    panelCard.shape = SpriteShape::Card;
    panelCard.ownFill = true;
    panelCard.fill = kPanelCardColor;
    sheet.Set("PanelCard", panelCard);
    SpriteArt sad = coin;
    sad.icon = Icon::Sad;
    sheet.Set("Sad", sad);
    SpriteArt trophy = coin;
    trophy.icon = Icon::Trophy;
    sheet.Set("Trophy", trophy);

    // The poses in list order: the fight's pose buttons on a blue button, the shop's icons on
    // a card (the shop colours them white when owned, black when for sale).
    const BaseCharacter& c = *parts.player.character;
    const BaseCharacter::positionsPlayer poses[6] = {c.pos1, c.pos2, c.pos4,
                                                     c.pos5, c.pos6, c.pos7};
    for (int i = 0; i < 6; ++i) {
        const std::vector<SpriteStroke> figure = PoseFigure(parts.player, poses[i]);
        SpriteArt button = IconButtonArt(Icon::None);
        button.drawing = figure;
        sheet.Set("PoseButton" + std::to_string(i), button);
        SpriteArt card;
        card.shape = SpriteShape::Card;
        card.ownFill = true;
        card.fill = kPoseCardColor;
        card.drawing = figure;
        sheet.Set("Pose" + std::to_string(i), card);
    }
}
