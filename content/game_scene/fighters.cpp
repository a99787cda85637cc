#include "content/game_scene/fighters.h"

#include "content/game_scene/keep_in_plane.h"
#include "content/game_scene/landing_retry.h"
#include "content/game_scene/tuning.h"
#include "game/fight/base_character.h"
#include "game/fight/ii_rotate.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"
#include "game/meta/skin_up.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/primitive_mesh.h"

using namespace Platform;
using namespace GameTuning;

namespace {

std::vector<MaterialRef> Slots(const std::vector<MaterialRef>& materials) {
    return std::vector<MaterialRef>(14, materials[0]);
}

FighterParts BuildFighter(Engine& e, const char* name, float side,
                          const std::vector<MaterialRef>& materials) {
    FighterParts f;
    SceneObject& root = e.CreateObject(name);
    f.root = &root;
    root.GetTransform().SetPosition({side * kSideX, kStartHeight, 0});
    root.GetTransform().SetEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
    root.AddComponentWith<Rigidbody>([](Rigidbody& rb) {
        rb.mass = kFighterMass;
        rb.drag = kFighterDrag;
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

    root.AddComponentWith<KeepInPlane>(
        [&](KeepInPlane& k) { k.body = root.GetComponent<Rigidbody>(); });

    BodyOptions body;
    body.strengthColliders = true;
    body.slots = Slots(materials);
    f.body = BuildBody(e, root, body);

    f.startPoint = &e.CreateObject(std::string(name) + "Start");
    f.startPoint->GetTransform().SetPosition(root.GetTransform().Position());
    f.startPoint->GetTransform().SetRotation(root.GetTransform().Rotation());

    f.character = &root.AddComponentWith<BaseCharacter>([&](BaseCharacter& c) {
        const auto& j = f.body.joints;
        c.Ls = j[0], c.Rs = j[1], c.La = j[2], c.Ra = j[3];
        c.Ll = j[4], c.Rl = j[5], c.Ldl = j[6], c.Rdl = j[7];
        c.xPos = side * kSideX;
        // The player's push at the end goes left, the opponent's right.
        c.pivot = -side * kZoneHalfWidth;
        c.rb = root.GetComponent<Rigidbody>();
        c.CC = root.GetComponent<CapsuleCollider>();
        c.fightModel = {f.body.model};
        for (SceneObject* joint : f.body.joints)
            c.rotateModel.push_back(joint);
        c.materials = materials;
        c.SMeshRenderer = f.body.renderer;
        c.hp = kPlayerStartHp;
    });
    root.AddComponentWith<LandingRetry>([&](LandingRetry& r) { r.fighter = f.character; });
    return f;
}

// The boxer's gloves and the ninja's mask, hidden until the skin progression shows them.
void BuildLooks(Engine& e, SceneParts& parts) {
    const BodyModel& body = parts.player.body;
    for (SceneObject* fist : body.fists) {
        if (fist->Name().find("DA") == std::string::npos) continue;  // gloves on the fists only
        SceneObject& glove = e.CreateObject("BoxerGlove", fist);
        glove.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = PrimitiveShape::Sphere;
            m.size = Vec3::One() * (kFistRadius * 2.6f);
            m.color = parts.materials.glove->color;
        });
        glove.SetActive(false);
        parts.boxer.push_back(&glove);
    }
    SceneObject& ninja = e.CreateObject("NinjaHead", body.head);
    parts.ninjaHead = &ninja.AddComponent<MeshRenderer>();
    parts.ninjaHead->outline = true;
    parts.ninjaHead->SetMaterials({parts.materials.ninjaMask, parts.materials.ninjaBand});
    ninja.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = PrimitiveShape::Sphere;
        m.size = Vec3::One() * (kHeadRadius * 2.2f);
        m.renderer = parts.ninjaHead;
        m.materialSlot = 0;
    });
    SceneObject& band = e.CreateObject("NinjaBand", &ninja);
    band.GetTransform().SetLocalPosition({0, kHeadRadius * 0.3f, 0});
    band.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = PrimitiveShape::Box;
        m.size = {kHeadRadius * 2.3f, kHeadRadius * 0.5f, kHeadRadius * 2.3f};
        m.renderer = parts.ninjaHead;
        m.materialSlot = 1;
    });
    ninja.SetActive(false);
    parts.ninja.push_back(&ninja);
}

}  // namespace

void BuildFighters(Engine& e, SceneParts& parts) {
    parts.player = BuildFighter(e, "Player", -1, parts.materials.player);
    parts.player.root->SetTag("Player");
    parts.opponent = BuildFighter(e, "IICharacter", 1, parts.materials.opponent);
    parts.opponent.root->AddComponent<IIRotate>();
    parts.player.character->nameHip = "IICharacter";
    parts.opponent.character->nameHip = "Player";
    parts.player.character->anotherBC = parts.opponent.character;
    parts.opponent.character->anotherBC = parts.player.character;
    BuildLooks(e, parts);
}

void WireFighters(SceneParts& parts) {
    for (FighterParts* f : {&parts.player, &parts.opponent}) {
        BaseCharacter& c = *f->character;
        c.ragdollModel = f->ragdoll;
        for (SceneObject* joint : f->ragdollBody.joints)
            c.ragdollRotate.push_back(joint);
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
    player.initialNinjaMaterials = parts.ninjaHead->Materials();
}
