#include "content/game_scene/ui.h"

#include "content/game_scene/tuning.h"
#include "content/game_scene/ui_kit.h"
#include "game/meta/score.h"
#include "platform/ui/canvas.h"

using namespace Platform;
using namespace GameTuning;
using namespace UiKit;

void BuildUi(Engine& e, SceneParts& parts) {
    SceneObject& canvas = e.CreateObject("UI");
    canvas.AddComponent<Canvas>();
    BuildHud(e, canvas, parts);
    BuildFightPanel(e, canvas, parts);
    BuildMenuPanel(e, canvas, parts);
    BuildShopPanel(e, canvas, parts);
    BuildEndScreens(e, canvas, parts);
}

void BuildHud(Engine& e, SceneObject& canvas, SceneParts& parts) {
    SceneObject& hud = Widget(e, canvas, "Hud", {{0, 0}, {1080, 1920}});
    Text& cash = Label(e, hud, "CashText", {{-220, -70}, {360, 80}, {1, 1}}, "0", kLabelFont);
    Text& plus = Label(e, hud, "PlusCoinText", {{-220, -150}, {360, 70}, {1, 1}}, "+0", kLabelFont);
    // Readable over the sky, the arena and the shop's dark panel alike.
    cash.color = GameTuning::kCashColor;
    plus.color = GameTuning::kPlusCoinColor;
    parts.score = &hud.AddComponentWith<Score>([&](Score& s) {
        s.cashText = &cash;
        s.pluscoin = &plus;
    });
}
