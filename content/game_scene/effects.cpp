/*
 * Builds the scene's particle effects and damage texts, and the pool that supplies copies of the
 * blood and fireworks. BuildEffects leaves its templates in SceneParts, where BuildPool reads
 * them, so it has to run first. The confetti, fires and texts are not pooled: each is a single
 * scene object that starts hidden.
 */
#include "content/game_scene/effects.h"

#include <memory>
#include <string>
#include <utility>

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "framework/components/event_hook_on_enable.h"
#include "framework/components/event_hook_on_particle_system_stopped.h"
#include "framework/pool/destroyer.h"
#include "framework/pool/pc.h"
#include "framework/pool/pool_instantiator_standart.h"
#include "framework/pool/pool_setter.h"
#include "framework/pool/pool_standart.h"
#include "game/fight/shottext.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/particle_system.h"
#include "platform/ui/world_text.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

// Plays once unless the caller asks for a loop; the stop action decides what happens to the object
// when the effect ends.
ParticleSystem& Particles(SceneObject& o, float duration, float lifetime, Color color,
                          StopAction stop, ParticleShape shape, bool loop = false) {
    return o.AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
        p.shape = shape;
        p.duration = duration;
        p.startLifetime = lifetime;
        p.startColor = color;
        p.stopAction = stop;
        p.loop = loop;
    });
}

// The "-N" over a fighter: pops in, then hides its object at the clip's end.
SceneObject& BuildShotText(Engine& e, const std::string& name) {
    // The clip scales the root, not the label, so the label's lift grows along with its size and
    // the text seems to rise out of the root's position.
    SceneObject& root = e.CreateObject(name);
    SceneObject& label = e.CreateObject("Label", &root);
    label.GetTransform().SetLocalPosition({0, kShotTextLift, 0});
    auto& text = label.AddComponentWith<WorldText>([](WorldText& t) { t.size = kShotTextSize; });

    auto pop = std::make_shared<AnimationClip>();
    pop->name = "PopUp";
    pop->length = kShotTextSeconds;
    const float s0 = kShotTextStartScale;
    // Pops in past its full size and settles back.
    for (AnimationCurve* c : {&pop->localScale.x, &pop->localScale.y, &pop->localScale.z}) {
        // With a clip of 1 s the text would pass its full size at 0.18 s and be back at 1 by 0.3
        // s. No later key changes it, so it stays readable for the rest of the clip.
        c->AddKey(0, s0);
        c->AddKey(kShotTextSeconds * 0.18f, kShotTextOvershoot);
        c->AddKey(kShotTextSeconds * 0.3f, 1);
    }
    // This name is the only link between the clip and the handler bound below, so the two strings
    // must stay equal.
    pop->events.push_back({kShotTextSeconds, "PopUpEnd"});
    auto& anim = root.AddComponentWith<Animation>([&](Animation& a) {
        a.clip = pop;
        // Showing the object does not start the clip; it has to be played explicitly.
        a.playAutomatically = false;
        a.AddClip(pop);
    });
    auto& shot = root.AddComponentWith<Shottext>([&](Shottext& s) {
        s.text = &text;
        s.anim = &anim;
    });
    // Bound after both components exist, since it needs references to each.
    anim.Event("PopUpEnd").Add(shot, &Shottext::destroy);
    root.SetActive(false);
    return root;
}

// A copy goes back to the pool when its effect has stopped, where it waits for the next burst.
void ReturnToPoolWhenStopped(SceneObject& effect) {
    // With no delay, the copy is handed back as soon as Destroy is called, and the pool despawn
    // type keeps it for reuse.
    auto& destroyer = effect.AddComponentWith<Vorn::Destroyer>([](Vorn::Destroyer& d) {
        d.despawnTime = 0;
        d.spawnType = SpawnType::local;
        d.despawnType = DespawnType::pool;
    });
    // The effects that use this are built with StopAction::None, which leaves the return to the
    // pool to this listener.
    effect.AddComponent<Vorn::EventHookOnParticleSystemStopped>().AddListener(
        destroyer, &Vorn::Destroyer::Destroy);
}

SceneObject& BuildFire(Engine& e, const char* name, Vec3 position) {
    SceneObject& fire = e.CreateObject(name);
    fire.GetTransform().SetPosition(position);
    // Looped, so the fire has no end of its own and burns for as long as its object is shown.
    Particles(fire, 1, 0.8f, {1, 0.5f, 0.1f, 1}, StopAction::None, ParticleShape::Glow, true);
    fire.SetActive(false);
    return fire;
}

}  // namespace

void BuildEffects(Engine& e, SceneParts& parts) {
    // The game spawns these through the pool (BuildPool) at every blow and end screen.
    parts.blood = &e.CreateTemplate("Blood");
    Particles(*parts.blood, kBloodDuration, kBloodLifetime, {0.7f, 0, 0, 1}, StopAction::None,
              ParticleShape::Droplet);
    ReturnToPoolWhenStopped(*parts.blood);
    parts.blood2 = &e.CreateTemplate("BloodSplash");
    // The splash is a darker red and lives half as long again as the main blood burst.
    Particles(*parts.blood2, kBloodDuration, kBloodLifetime * 1.5f, {0.5f, 0, 0, 1},
              StopAction::None, ParticleShape::Droplet);
    ReturnToPoolWhenStopped(*parts.blood2);
    parts.firework = &e.CreateTemplate("Firework");
    Particles(*parts.firework, kFireworkDuration, kFireworkLifetime, {1, 0.9f, 0.3f, 1},
              StopAction::None, ParticleShape::Glow);
    ReturnToPoolWhenStopped(*parts.firework);

    // Unlike the templates above, this is a live object in the scene, so it is hidden here and
    // hides itself again through StopAction::Disable.
    parts.confetti = &e.CreateObject("Confetti");
    parts.confetti->GetTransform().SetPosition({0, kStartHeight + 4, 0});
    Particles(*parts.confetti, kConfettiDuration, kConfettiLifetime, {0.9f, 0.3f, 0.9f, 1},
              StopAction::Disable, ParticleShape::Flake);
    parts.confetti->SetActive(false);

    // The fires stand 2 units inward of each fighter's side: with kSideX at 5 they would be at x
    // -3 and 3.
    parts.player.fire = &BuildFire(e, "FirePlayer", {-kSideX + 2.0f, kFloorY, -1.5f});
    parts.opponent.fire = &BuildFire(e, "FireII", {kSideX - 2.0f, kFloorY, -1.5f});
    parts.player.shotText = &BuildShotText(e, "ShotTextPlayer");
    parts.opponent.shotText = &BuildShotText(e, "ShotTextII");
}

void BuildPool(Engine& e, const SceneParts& parts) {
    SceneObject& pool = e.CreateObject("Pool");
    pool.AddComponent<Vorn::PoolInstantiatorStandart>();
    // Both references point back at the pool object itself, which already holds the instantiator
    // added above.
    pool.AddComponentWith<Vorn::PoolStandart>([&](Vorn::PoolStandart& p) {
        p.standartInstantiatorGO = &pool;
        p.networkInstantiatorGO = &pool;
    });
    pool.AddComponent<PC>();
    // As many copies as are out at once, made with the scene: a blow's two bursts (the knock-out
    // adds one), the fireworks of 0.05 s each while the first are still burning. The first
    // fight then spawns from full queues instead of copying templates.
    auto preset = std::make_shared<Vorn::PoolSystem::PoolSetterData>();
    constexpr float kFireworkInterval = 0.05f;  // Firewerks spawns one so often
    // A firework is out for its duration plus its particles' lifetime. If that came to 1.02 s, the
    // division would give 20.4, cut to 20, and the 2 added make 22: one for the lost fraction and
    // one spare.
    const int fireworks =
        static_cast<int>((kFireworkDuration + kFireworkLifetime) / kFireworkInterval) + 2;
    for (auto [templ, count] :
         {std::pair{parts.blood, 3}, {parts.blood2, 2}, {parts.firework, fireworks}}) {
        Vorn::PoolSystem::PoolSet row;
        row.template_ = templ;
        row.count = count;
        row.spawnInterval = 0;
        preset->poolSets.push_back(row);
    }
    auto& setter = pool.AddComponentWith<Vorn::PoolSystem::PoolSetter>(
        [&](Vorn::PoolSystem::PoolSetter& s) { s.poolData = preset; });
    // Enabling the pool object runs Activate, which fills the queues from the preset, so the
    // setter must have its data by then.
    pool.AddComponent<Vorn::EventHookOnEnable>().AddListener(
        setter, &Vorn::PoolSystem::PoolSetter::Activate);
}
