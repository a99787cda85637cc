/*
 * Builds the dance figure as three nested objects: one fixes the place, one is shown and hidden,
 * and the innermost carries the looping bob and the body.
 */
#include "content/game_scene/dance_model.h"

#include <memory>

#include "content/game_scene/dance_dress.h"
#include "content/game_scene/fighters.h"
#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

void BuildDanceModel(Engine& e, SceneParts& parts) {
    SceneObject& spot = e.CreateObject("DanceSpot");
    spot.GetTransform().SetPosition(
        {kDanceSpotX, kTrampolineSize.y / 2 + kDancePelvisHeight, kDanceSpotZ});
    SceneObject& dance = e.CreateObject("DanceModel", &spot);
    SceneObject& bobbing = e.CreateObject("DanceBody", &dance);

    auto bob = std::make_shared<AnimationClip>();
    bob->name = "Dance";
    bob->length = kDanceBobSeconds;
    bob->wrapMode = WrapMode::Loop;
    // Rises for half the clip and returns to 0 at its end, with flat tangents, so the loop joins
    // without a jump.
    bob->localPosition.y = AnimationCurve(
        {{0, 0, 0, 0}, {kDanceBobSeconds / 2, kDanceBobHeight, 0, 0}, {kDanceBobSeconds, 0, 0, 0}});
    bobbing.AddComponentWith<Animation>([&](Animation& a) {
        a.clip = bob;
        a.AddClip(bob);
    });

    BodyOptions body;
    body.slots = std::vector<MaterialRef>(14, parts.materials.player[0]);
    BodyModel model = BuildBody(e, bobbing, body);
    // The winner dances in the look the win earns.
    const SkinLooks looks = BuildSkinLooks(e, model, parts.materials);
    // DanceDress picks the look when it is enabled, so showing the model is enough to dress it.
    dance.AddComponentWith<DanceDress>([&](DanceDress& d) {
        for (SceneObject* glove : looks.boxer)
            d.boxer.push_back(glove);
        d.ninja = looks.ninja;
    });
    parts.danceModel = &dance;
    // Keeps the order of the body's joints; WireFighters hands this same list to both fighters.
    parts.danceJoints.assign(model.joints.begin(), model.joints.end());
    dance.SetActive(false);
}
