/*
 * Builds the two fighters and the player's skin looks, then ties them to the rest of the scene.
 * BuildFighters makes both bodies, links them to each other and hangs the hidden looks on the
 * player. WireFighters comes later, because it copies pointers to the ragdolls, dance model,
 * effects and UI out of SceneParts, and these must be there by then. BuildSkinLooks works on
 * whatever body it is given, so the dance model wears the same looks.
 */
#include "content/game_scene/fighters.h"

#include <cmath>

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "game/fight/base_character.h"
#include "game/fight/ii_rotate.h"
#include "game/fight/keep_in_plane.h"
#include "game/fight/landing_retry.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"
#include "game/meta/skin_up.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/primitive_mesh.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

// Fills all 14 slots with the first material, so the list must not be empty.
std::vector<MaterialRef> Slots(const std::vector<MaterialRef>& materials) {
    return std::vector<MaterialRef>(14, materials[0]);
}

// The side is -1 for the player and 1 for the opponent; position, turn and pivot are mirrored by
// it.
FighterParts BuildFighter(Engine& e, const char* name, float side,
                          const std::vector<MaterialRef>& materials) {
    const TuningValues& tuning = e.System<SceneTuning>().values;
    FighterParts f;
    SceneObject& root = e.CreateObject(name);
    f.root = &root;
    root.GetTransform().SetPosition({side * kSideX, tuning.startHeight, 0});
    root.GetTransform().SetEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
    root.AddComponentWith<Rigidbody>([&](Rigidbody& rb) {
        rb.mass = kFighterMass;
        rb.drag = tuning.fighterDrag;
        // The fighter turns only as the game turns it (the drag, the opponent's spin).
        rb.freezeRotation = true;
    });
    root.AddComponentWith<BoxCollider>([](BoxCollider& c) {
        c.size = kTorsoSize;
        c.center = kTorsoCenter;
    });
    root.AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = kCapsuleRadius;
        c.height = kCapsuleHeight;
        c.center = kCapsuleCenter;
    });

    // Looks up the Rigidbody on the root, so it has to be added after it; the same goes for
    // BaseCharacter below.
    root.AddComponentWith<KeepInPlane>(
        [&](KeepInPlane& k) { k.body = root.GetComponent<Rigidbody>(); });

    BodyOptions body;
    // Only the fighting body asks for these colliders here; the dance model leaves the option at
    // its default.
    body.strengthColliders = true;
    body.slots = Slots(materials);
    f.body = BuildBody(e, root, body);

    // A separate object without a parent, so it keeps the starting pose while the fighter moves.
    // The level transition receives it as that fighter's position.
    f.startPoint = &e.CreateObject(std::string(name) + "Start");
    f.startPoint->GetTransform().SetPosition(root.GetTransform().Position());
    f.startPoint->GetTransform().SetRotation(root.GetTransform().Rotation());

    f.character = &root.AddComponentWith<BaseCharacter>([&](BaseCharacter& c) {
        const auto& j = f.body.joints;
        // Joints are taken by index, so a change to the order in which BuildBody lists them would
        // silently swap these eight fields.
        c.Ls = j[0], c.Rs = j[1], c.La = j[2], c.Ra = j[3];
        c.Ll = j[4], c.Rl = j[5], c.Ldl = j[6], c.Rdl = j[7];
        // For the player, side -1, xPos is -kSideX and the pivot is +zoneHalfWidth; the opponent
        // has both signs reversed.
        c.xPos = side * kSideX;
        // The player's push at the end goes left, the opponent's right.
        c.pivot = -side * tuning.zoneHalfWidth;
        c.rb = root.GetComponent<Rigidbody>();
        c.CC = root.GetComponent<CapsuleCollider>();
        c.fightModel = {f.body.model};
        for (SceneObject* joint : f.body.joints)
            c.rotateModel.push_back(joint);
        // The character gets the whole list, while the body starts with only its first material in
        // the slots.
        c.materials = materials;
        c.SMeshRenderer = f.body.renderer;
        c.hp = kPlayerStartHp;
    });
    // Added after the character, whose pointer it needs.
    root.AddComponentWith<LandingRetry>([&](LandingRetry& r) {
        r.fighter = f.character;
        r.restSteps = tuning.landingRestSteps;
        r.lift = tuning.landingLift;
    });
    return f;
}

// Leaves the colour to the caller, who sets it on the returned object's mesh; without a position
// the shape sits at its parent's origin.
SceneObject& Shape(Engine& e, const char* name, SceneObject& parent, PrimitiveShape shape,
                   Vec3 size, Vec3 at = {}) {
    SceneObject& o = e.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = shape;
        m.size = size;
    });
    return o;
}

}  // namespace

SkinLooks BuildSkinLooks(Engine& e, const BodyModel& body, const SceneMaterials& materials) {
    SkinLooks looks;
    for (SceneObject* fist : body.fists) {
        // Entries whose names lack "DA" are passed over, so the boxer list can be shorter than the
        // body's list of fists.
        if (fist->Name().find("DA") == std::string::npos) continue;  // gloves on the fists only
        SceneObject& glove = Shape(e, "BoxerGlove", *fist, PrimitiveShape::Sphere,
                                   Vec3::One() * (kFistLookRadius * kGloveScale));
        glove.GetComponent<PrimitiveMesh>()->color = materials.glove->color;
        // The thumb, and the white cuff round the wrist.
        Shape(e, "GloveThumb", glove, PrimitiveShape::Sphere,
              Vec3::One() * (kFistLookRadius * 1.1f),
              {0, -kFistLookRadius * 0.3f, kFistLookRadius * 1.05f})
            .GetComponent<PrimitiveMesh>()
            ->color = materials.glove->color;
        Shape(e, "GloveCuff", glove, PrimitiveShape::Capsule,
              {kFistLookRadius * 2.2f, kFistLookRadius * 2.3f, 0}, {0, -kFistLookRadius * 1.4f, 0})
            .GetComponent<PrimitiveMesh>()
            ->color = kGloveCuff;
        glove.SetActive(false);
        // The thumb and cuff are children of the glove, so listing and hiding the glove alone
        // covers all three.
        looks.boxer.push_back(&glove);
    }
    // The hood covers the head but the eyes, which it wears again over its own face.
    const float hood = kHeadLookRadius * kHoodScale;
    // Every part of the ninja look hangs below this object, so one switch shows or hides it whole.
    SceneObject& ninja = e.CreateObject("NinjaHead", body.head);
    looks.ninjaHead = &ninja.AddComponent<MeshRenderer>();
    looks.ninjaHead->outline = true;
    // The order matters: the slot numbers below pick the mask as 0 and the band as 1.
    looks.ninjaHead->SetMaterials({materials.ninjaMask, materials.ninjaBand});
    // These parts draw through the one shared renderer, so changing its materials recolours the
    // hood, band and tails together. The slit and eyes have colours of their own and are not
    // touched by that.
    auto slotted = [&](SceneObject& o, PrimitiveShape shape, Vec3 size, int slot) {
        o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = shape;
            m.size = size;
            m.renderer = looks.ninjaHead;
            m.materialSlot = slot;
        });
    };
    // The size is a diameter, hence twice the hood's radius.
    slotted(ninja, PrimitiveShape::Sphere, Vec3::One() * (hood * 2), 0);
    // A slit of skin across the eyes.
    SceneObject& slit = e.CreateObject("NinjaSlit", &ninja);
    // The slit's sphere has a radius of 0.575 hood and sits 0.45 hood forward, so its front
    // reaches 1.025 hood and just breaks through the mask. A smaller size or offset would bury it.
    slit.GetTransform().SetLocalPosition({0, kEyeLift, hood * 0.45f});
    slit.GetTransform().SetLocalScale({1.5f, 0.42f, 1});
    slit.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = PrimitiveShape::Sphere;
        m.size = Vec3::One() * (hood * 1.15f);
        m.color = kSkin;
    });
    // White eyes in the slit, over the face's dark ones.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kEyeApart;
        // Puts the eye's centre on the hood's surface by solving the sphere for z: with hood 3, x
        // 2 and lift 1, z is the root of 9 - 4 - 1, which is 2. The eye must lie within the hood's
        // outline, or the root is of a negative number.
        const Vec3 eye{x, kEyeLift, std::sqrt(hood * hood - x * x - kEyeLift * kEyeLift)};
        Shape(e, "NinjaEye", ninja, PrimitiveShape::Sphere, Vec3::One() * kEyeSize, eye)
            .GetComponent<PrimitiveMesh>()
            ->color = kEyeWhite;
    }
    // The band round the brow, its knot's two tails flying behind.
    SceneObject& band = e.CreateObject("NinjaBand", &ninja);
    // The band is a sphere of radius 1.04 hood flattened to 0.24, so it stands out round the hood
    // from about 0.17 to 0.67 hood above the centre.
    band.GetTransform().SetLocalPosition({0, hood * 0.42f, 0});
    band.GetTransform().SetLocalScale({1, 0.24f, 1});
    slotted(band, PrimitiveShape::Sphere, Vec3::One() * (hood * 2.08f), 1);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& tail = e.CreateObject("NinjaBandTail", &band);
        // The tails are children of the flattened band and inherit its scale: the drop of 0.2
        // becomes 0.048 in the hood's space.
        tail.GetTransform().SetLocalPosition({side * hood * 0.2f, -0.2f, -hood * 1.35f});
        tail.GetTransform().SetLocalEulerAngles({70, side * 20, 0});
        tail.GetTransform().SetLocalScale({1, 1, 0.4f});
        slotted(tail, PrimitiveShape::Capsule, {hood * 0.5f, hood * 1.3f, 0}, 1);
    }
    ninja.SetActive(false);
    looks.ninja = &ninja;
    return looks;
}

namespace {

// The boxer's gloves and the ninja's hood, hidden until the skin progression shows them.
void BuildLooks(Engine& e, SceneParts& parts) {
    // Only the player's body gets looks; the opponent has none to show.
    const SkinLooks looks = BuildSkinLooks(e, parts.player.body, parts.materials);
    parts.boxer = looks.boxer;
    parts.ninjaHead = looks.ninjaHead;
    parts.ninja.push_back(looks.ninja);
}

}  // namespace

void BuildFighters(Engine& e, SceneParts& parts) {
    parts.player = BuildFighter(e, "Player", -1, parts.materials.player);
    parts.player.root->SetTag("Player");
    parts.opponent = BuildFighter(e, "IICharacter", 1, parts.materials.opponent);
    parts.opponent.root->AddComponent<IIRotate>();
    // Each fighter holds the other's object name, so these strings must match the names given to
    // BuildFighter above.
    parts.player.character->nameHip = "IICharacter";
    parts.opponent.character->nameHip = "Player";
    // Linked only now, because each side needs the other's character to exist.
    parts.player.character->anotherBC = parts.opponent.character;
    parts.opponent.character->anotherBC = parts.player.character;
    BuildLooks(e, parts);
}

// Call it once per build: the joint lists are appended to, so a second call would enter every
// joint twice.
void WireFighters(SceneParts& parts) {
    for (FighterParts* f : {&parts.player, &parts.opponent}) {
        BaseCharacter& c = *f->character;
        c.ragdollModel = f->ragdoll;
        for (SceneObject* joint : f->ragdollBody.joints)
            c.ragdollRotate.push_back(joint);
        // Both fighters share the one dance model, its joints and the end screens, while ragdoll,
        // fire and damage text are each fighter's own.
        c.danceMan = parts.danceModel;
        for (SceneObject* joint : parts.danceJoints)
            c.dancemanTransform.push_back(joint);
        c.endGamePanel = parts.winPanel;
        c.Fire = f->fire;
        c.SR = parts.shaker;
        c.blood = parts.blood;
        c.blood2 = parts.blood2;
        c.SL = parts.shop;
        c.gameOverScreen = parts.losePanel;
        c.WinText = parts.winText;
        c.SU = parts.skin;
        c.sc = parts.score;
        c.scoreX2B = parts.doubleCoins;
        c.shotText = f->shotText;
    }
    BaseCharacter& player = *parts.player.character;
    player.ninjaHead = parts.ninjaHead;
    // Keeps the mask and band materials as they were built. The renderer comes from BuildFighters
    // and is used here without a null check, so that must have run.
    player.initialNinjaMaterials = parts.ninjaHead->Materials();
}
