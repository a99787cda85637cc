#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pool/pc.h"
#include "framework/pool/pool_instantiator_standart.h"
#include "framework/pool/pool_standart.h"
#include "framework/singletons/reset_for_tests.h"
#include "game/fight/base_character.h"
#include "game/fight/game_manager.h"
#include "game/fight/shottext.h"
#include "game/meta/audio_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/world_text.h"

namespace GameTesting {

using namespace Platform;

/// A clean framework, a settings store in a fresh folder, an engine of 0.02 s frames (one
/// physics step each) and the object pool the blows' blood comes from, as in the game scene.
/// Arena() adds the two fighters and the game manager.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        Log::SetConsole(false);
        SceneObject& pool = engine.CreateObject("Pool");
        pool.AddComponent<Vorn::PoolInstantiatorStandart>();
        pool.AddComponentWith<Vorn::PoolStandart>([&](Vorn::PoolStandart& p) {
            p.standartInstantiatorGO = &pool;
            p.networkInstantiatorGO = &pool;
        });
        pool.AddComponent<PC>();
    }

    /// What a fresh process would read from disk now: the state a killed app leaves.
    int OnDisk(const std::string& key) { return SettingsStore(settingsFile).GetInt(key, -1); }

    struct Fighter {
        SceneObject* object = nullptr;
        BaseCharacter* bc = nullptr;
        /// The body-part colliders by name.
        std::vector<Collider*> parts;
        Collider* Part(const std::string& name) const {
            for (Collider* c : parts)
                if (c->Name() == name) return c;
            return nullptr;
        }
        BaseCharacter& operator*() const { return *bc; }
        BaseCharacter* operator->() const { return bc; }
    };

    /// A fighter at world x with body parts named `parts` (a box collider each), a 14-slot body,
    /// the normal and hit materials, a damage text, blood templates, a ragdoll and a dance model.
    Fighter MakeFighter(const std::string& name, const std::string& other, float x,
                        const std::vector<std::string>& parts) {
        Fighter f;
        SceneObject& root = engine.CreateObject(name);
        root.SetTag(name == "Player" ? "Player" : "Untagged");
        root.GetTransform().SetPosition({x, 0, 0});
        Rigidbody& body = root.AddComponent<Rigidbody>();
        root.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; });
        CapsuleCollider& capsule = root.AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
            c.radius = 0.25f;
            c.height = 1;
        });
        SkinnedMeshRenderer& skin = root.AddComponent<SkinnedMeshRenderer>();
        skin.SetMaterials(std::vector<MaterialRef>(14, normal));
        for (const std::string& part : parts) {
            SceneObject& p = engine.CreateObject(part, &root);
            p.GetTransform().SetLocalPosition({0, 0.8f, 0});
            f.parts.push_back(&p.AddComponentWith<BoxCollider>([](BoxCollider& b) {
                b.size = {0.2f, 0.2f, 0.2f};
            }));
        }
        SceneObject& text = engine.CreateObject("ShotText");
        WorldText& label = text.AddComponent<WorldText>();
        text.AddComponentWith<Shottext>([&](Shottext& s) { s.text = &label; });
        text.SetActive(false);
        SceneObject& ragdoll = engine.CreateObject(name + "Ragdoll");
        ragdoll.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
        ragdoll.SetActive(false);
        SceneObject& joint = engine.CreateObject("Joint", &root);
        SceneObject& ragdollJoint = engine.CreateObject("Joint", &ragdoll);

        f.object = &root;
        f.bc = &root.AddComponentWith<BaseCharacter>([&](BaseCharacter& bc) {
            bc.nameHip = other;
            bc.xPos = x;
            bc.pivot = 1;
            bc.rb = &body;
            bc.CC = &capsule;
            bc.SMeshRenderer = &skin;
            bc.materials = {normal, normal, hit};
            bc.shotText = &text;
            bc.blood = &engine.CreateTemplate("Blood");
            bc.blood2 = &engine.CreateTemplate("Blood2");
            bc.ragdollModel = &ragdoll;
            bc.rotateModel = {&joint};
            bc.ragdollRotate = {&ragdollJoint};
            bc.Ls = &joint;
        });
        return f;
    }

    /// The two fighters facing each other at x = ∓3 and the game manager. Nothing has run yet.
    void Arena(const std::vector<std::string>& playerParts = {"3RA", "1HEAD", "2LL", "1LS", "2LA"},
               const std::vector<std::string>& opponentParts = {"3RA", "1HEAD", "2LL", "1LS", "2RA",
                                                                "LA"}) {
        SceneObject& managerObject = engine.CreateObject("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        player = MakeFighter("Player", "IICharacter", -3, playerParts);
        opponent = MakeFighter("IICharacter", "Player", 3, opponentParts);
        player->anotherBC = opponent.bc;
        opponent->anotherBC = player.bc;
        manager->characters = {player.object, opponent.object};
    }

    /// The sound player with its three slots (hit, win, bounce).
    void Sounds() {
        SceneObject& o = engine.CreateObject("Audio");
        std::vector<Handle<AudioSource>> slots;
        for (const char* name : {"hit", "win", "bounce"}) {
            AudioClipRef clip = Synth::Make({name, {{.seconds = 0.2f}}});
            AudioSource& s = engine.CreateObject("Slot", &o).AddComponent<AudioSource>();
            s.clip = clip;
            slots.push_back(&s);
        }
        o.AddComponentWith<AudioScript>([&](AudioScript& a) { a.audioClips = slots; });
    }
    AudioSource& Slot(int i) { return *AudioScript::instance->audioClips[i]; }

    /// `p` reports a contact of its part `ownPart` with `q`'s part `otherPart` at `point`, as the
    /// physics would after a step.
    static void Touch(const Fighter& p, const std::string& ownPart, const Fighter& q,
                      const std::string& otherPart, Vec3 point = {0, 1, 0}) {
        Collision col;
        col.object = q.object;
        col.rigidbody = q->rb.Get();
        ContactPoint cp;
        cp.point = point;
        cp.thisCollider =
            ownPart == p.object->Name() ? p.object->GetComponent<BoxCollider>() : p.Part(ownPart);
        cp.otherCollider = otherPart == q.object->Name() ? q.object->GetComponent<BoxCollider>()
                                                         : q.Part(otherPart);
        col.collider = cp.otherCollider;
        col.contacts.push_back(cp);
        ComponentHooks::CollisionEnter(*p.bc, col);
    }
    /// One touch seen from both sides, the player's report first.
    static void Exchange(const Fighter& a, const std::string& aPart, const Fighter& b,
                         const std::string& bPart) {
        Touch(a, aPart, b, bPart);
        Touch(b, bPart, a, aPart);
    }

    int SlotsWith(const Fighter& f, const MaterialRef& m) {
        int n = 0;
        for (const MaterialRef& slot : f->SMeshRenderer->Materials())
            n += slot == m;
        return n;
    }

    /// Resets the framework first and last, around everything below.
    struct CleanFramework {
        CleanFramework() { Vorn::ResetFrameworkForTests(); }
        ~CleanFramework() { Vorn::ResetFrameworkForTests(); }
    } clean;
    TempFolder folder;
    std::filesystem::path settingsFile = folder / "settings.json";
    SettingsStore store{settingsFile};
    SettingsStore::CurrentScope current{store};
    LogCapture log;
    AnalyticsClient analytics{[] {
        AnalyticsClient::Config config;
        config.services.loaded = true;
        config.services.analyticsProjectKey = "0123456789abcdef0123456789abcdef";
        return config;
    }()};
    AnalyticsClient::CurrentScope analyticsScope{analytics};
    /// Every event logged, as "name" or "name key=1 key=\"text\"" (integers bare, texts quoted).
    std::vector<std::string> events;
    AnalyticsConnection recording = analytics.Subscribe([this](const AnalyticsEvent& e) {
        std::string line = e.name;
        for (const auto& [key, value] : e.properties) {
            line += " " + key + "=";
            if (const int32_t* i = std::get_if<int32_t>(&value))
                line += std::to_string(*i);
            else
                line += "\"" + std::get<std::string>(value) + "\"";
        }
        events.push_back(line);
    });
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    MaterialRef normal = MakeMaterial("Body");
    MaterialRef hit = MakeMaterial("Hit", Color::Red());
    GameManager* manager = nullptr;
    Fighter player;
    Fighter opponent;
};

}  // namespace GameTesting
