/*
 * Fills the scene's material set from the look constants: two fighter lists, the ninja, glove and
 * ragdoll materials, and a sky per background.
 */
#include "content/game_scene/materials.h"

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

std::vector<MaterialRef> BodyList(const char* name, Color body, const MaterialRef& hit) {
    return {MakeMaterial(name, body), MakeMaterial(std::string(name) + "Skin", kSkin), hit};
}

}  // namespace

void BuildMaterials(SceneMaterials& m) {
    // Made before the two body lists, as each takes this same material as its last entry.
    m.hit = MakeMaterial("HitMark", kHitMark);
    m.player = BodyList("PlayerBody", kPlayerBody, m.hit);
    m.opponent = BodyList("OpponentBody", kOpponentBody, m.hit);
    m.ninjaMask = MakeMaterial("NinjaMask", kNinjaMask);
    m.ninjaBand = MakeMaterial("NinjaBand", kNinjaBand);
    m.glove = MakeMaterial("BoxerGlove", kBoxerGlove);
    m.ragdoll = MakeMaterial("Ragdoll", kSkin);
    // Skies follow the order of `kBackgrounds`; they are appended, so a second call on the same
    // set would double them.
    for (const BackgroundLook& look : kBackgrounds)
        m.skies.push_back(MakeMaterial(std::string("Sky") + look.name, look.sky));
}
