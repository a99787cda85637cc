/*
 * Finds the panels, buttons, characters and components of the game scene by object name, so that
 * other code can work with them through a SceneView. The search walks the object trees from the
 * roots, and the first missing piece is reported by name. A separate check tells whether a found
 * object is currently active.
 */
#include "apps/fight_sim/scene_view.h"

#include <string>

#include "game/fight/base_character.h"
#include "game/fight/change_pos_script.h"
#include "game/meta/score.h"
#include "game/meta/shop_logic.h"

using namespace Platform;

namespace {

// Tests the object itself before its children and goes depth first, so among objects of the same
// name the first in tree order wins. Null means that the name is nowhere below t.
SceneObject* InTree(const Transform& t, std::string_view name) {
    if (t.GetObject().Name() == name) return &t.GetObject();
    for (const Transform* child : t.Children())
        if (SceneObject* found = InTree(*child, name)) return found;
    return nullptr;
}

SceneObject* Anywhere(Engine& e, std::string_view name) {
    for (SceneObject* root : e.RootObjects())
        if (SceneObject* found = InTree(root->GetTransform(), name)) return found;
    return nullptr;
}

}  // namespace

// An empty handle counts as not shown.
bool Shown(const Handle<SceneObject>& object) {
    const SceneObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

bool SceneView::Find(Engine& e, SceneView& v, std::string& missing) {
    bool ok = true;
    auto get = [&](Handle<SceneObject>& slot, const std::string& name) {
        slot = Anywhere(e, name);
        // The search goes on after a miss, so the other slots still get filled, but only the first
        // missing name is kept.
        if (!slot && ok) {
            missing = name;
            ok = false;
        }
    };
    get(v.menuPanel, "MenuPanel");
    get(v.shopPanel, "ShopPanel");
    get(v.gameUIPanel, "GameUIPanel");
    get(v.winPanel, "WinPanel");
    get(v.losePanel, "LosePanel");
    get(v.dragBoard, "DragBoard");
    get(v.dragSurface, "DragSurface");
    get(v.playButton, "PlayButton");
    get(v.shopButton, "ShopButton");
    get(v.shopBackButton, "ShopBackButton");
    get(v.winRestartButton, "WinRestartButton");
    get(v.loseRestartButton, "LoseRestartButton");
    get(v.doubleCoinsButton, "DoubleCoinsButton");
    for (int i = 0; i < 6; ++i) {
        get(v.poseButtons[i], "PoseButton" + std::to_string(i));
        get(v.buyButtons[i], "BuyButton" + std::to_string(i));
    }
    SceneObject* player = Anywhere(e, "Player");
    SceneObject* opponent = Anywhere(e, "IICharacter");
    if (player) v.player = player->GetComponent<BaseCharacter>();
    // The shop is not searched by name but taken from the player's character, so it can only be
    // set once that is found.
    if (v.player) v.shop = v.player->SL;
    if (opponent) v.opponent = opponent->GetComponent<BaseCharacter>();
    if (SceneObject* row = Anywhere(e, "PoseButtons"))
        v.poses = row->GetComponent<ChangePosScript>();
    if (SceneObject* hud = Anywhere(e, "Hud")) v.score = hud->GetComponent<Score>();
    // A missing object and an object without the expected component end up the same here: the
    // handle is empty. The test of ok keeps a more precise name found earlier from being
    // overwritten by this general one.
    if (ok && (!v.player || !v.opponent || !v.poses || !v.score || !v.shop)) {
        missing = "a fighter, the pose buttons, the cash display or the pose shop";
        ok = false;
    }
    return ok;
}
