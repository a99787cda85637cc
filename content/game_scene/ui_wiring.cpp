// The references between the panels and to the fighters.
#include <string>

#include "content/game_scene/fight_only.h"
#include "content/game_scene/look.h"
#include "content/game_scene/pose_mark.h"
#include "content/game_scene/shot_text_room.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "game/fight/base_character.h"
#include "game/fight/change_pos_script.h"
#include "game/fight/tap_logic.h"
#include "game/meta/game_ui.h"
#include "game/meta/menu.h"
#include "game/meta/score.h"
#include "game/meta/shop.h"
#include "game/meta/shop_logic.h"
#include "platform/ui/world_text.h"

using namespace Platform;

void WireUi(SceneParts& parts) {
    const std::vector<Handle<BaseCharacter>> fighters = {parts.player.character,
                                                         parts.opponent.character};
    Menu& menu = *parts.menu;
    menu.menuPanel = parts.menuPanel;
    menu.shopPanel = parts.shopPanel;
    menu.gameUIPanel = parts.gameUIPanel;
    menu.charactersBC = fighters;
    // The level-1 board is the menu's first hint.
    menu.onb = {parts.dragBoard};

    SceneObject& panel = *parts.gameUIPanel;
    GameUI& ui = *panel.GetComponent<GameUI>();
    ui.menuPanel = parts.menuPanel;
    ui.gameUIPanel = parts.gameUIPanel;
    ui.charactersBC = fighters;

    TapLogic& tap = *panel.GetComponentInChildren<TapLogic>(true);
    tap.playerTransform = parts.player.root;
    tap.GUI = parts.gameUIPanel;
    tap.board = parts.dragBoard;
    tap.menu = &menu;

    ChangePosScript& poses = *panel.GetComponentInChildren<ChangePosScript>(true);
    poses.BC = parts.player.character;
    ShopLogic& shop = *parts.shop;
    shop.sc = parts.score;
    const Transform& row = poses.GetTransform();
    for (int i = 0; i < 6; ++i)
        if (Transform* button = row.Find("PoseButton" + std::to_string(i)))
            shop.posButtons.push_back(&button->GetObject());
    // The shop rings the pose the player holds while its button in the fight is shown.
    parts.shopPanel->GetComponent<PoseMark>()->shownWith = shop.posButtons;

    parts.shopPanel->GetComponent<Shop>()->menuPanel = parts.menuPanel;

    // The end screens lie over the fight's panel, which stays up until their restart: the
    // bars give way to the win caption, the buttons nobody can use there to the end panels.
    auto child = [&](const char* name) { return &panel.GetTransform().Find(name)->GetObject(); };
    panel.AddComponentWith<FightOnly>([&](FightOnly& f) {
        f.covers = {parts.winText, parts.winPanel, parts.losePanel};
        f.objects = {child("HealthBars")};
    });
    panel.AddComponentWith<FightOnly>([&](FightOnly& f) {
        f.covers = {parts.winPanel, parts.losePanel};
        f.objects = {child("PoseButtons"), child("PauseButton")};
    });

    // The damage numbers keep clear of the rows at the screen's edges.
    SceneObject& hud = parts.score->GetObject();
    auto rect = [](SceneObject* o) -> Handle<RectTransform> {
        return o ? o->GetComponent<RectTransform>() : nullptr;
    };
    auto find = [](SceneObject& root, const char* name) -> SceneObject* {
        Transform* t = root.GetTransform().Find(name);
        return t ? &t->GetObject() : nullptr;
    };
    SceneObject* bars = child("HealthBars");
    hud.AddComponentWith<ShotTextRoom>([&](ShotTextRoom& room) {
        for (SceneObject* shot : {parts.player.shotText, parts.opponent.shotText})
            room.texts.push_back(shot->GetComponentInChildren<WorldText>(true));
        room.above = {rect(bars),
                      rect(find(*bars, "LevelText")),
                      rect(child("PauseButton")),
                      rect(find(hud, "CashPill")),
                      rect(find(hud, "PlusCoinText")),
                      rect(parts.winText)};
        room.below = {rect(child("PoseButtons"))};
        room.floor = GameLook::kAdBannerHeight;
    });
}
