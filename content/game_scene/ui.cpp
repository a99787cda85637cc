#include "content/game_scene/ui.h"

#include "content/game_scene/look.h"
#include "content/game_scene/screen_fill.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui_kit.h"
#include "game/meta/score.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;
using namespace UiKit;

void BuildUi(Engine& e, SceneParts& parts) {
    SceneObject& canvas = e.CreateObject("UI");
    canvas.AddComponent<Canvas>();
    RegisterUiArt(e, parts);
    BuildHud(e, parts);
    BuildFightPanel(e, canvas, parts);
    BuildMenuPanel(e, canvas, parts);
    BuildShopPanel(e, canvas, parts);
    BuildEndScreens(e, canvas, parts);
}

void BuildHud(Engine& e, SceneParts& parts) {
    // A canvas of its own over the game's, so that the cash shows over every panel and shade;
    // nothing on it takes the pointer.
    SceneObject& canvas = e.CreateObject("HudCanvas");
    canvas.AddComponentWith<Canvas>([](Canvas& c) { c.sortingOrder = 1; });
    // The whole screen, so that the cash keeps to the window's top-right corner.
    SceneObject& hud = Widget(e, canvas, "Hud", {{0, 0}, e.System<Screen>().Size()});
    hud.AddComponent<ScreenFill>();
    SceneObject& pill =
        Picture(e, hud, "CashPill", {{-210, -70}, {380, 96}, {1, 1}}, "HudPill", Color::White())
            .GetObject();
    Picture(e, pill, "CashCoin", {{-140, 0}, {80, 80}}, "Coin", kCashColor).raycastTarget = false;
    pill.GetComponent<Image>()->raycastTarget = false;
    Text& cash = Label(e, hud, "CashText", {{-165, -70}, {270, 80}, {1, 1}}, "0", kLabelFont + 8);
    Text& plus = Label(e, hud, "PlusCoinText", {{-165, -150}, {270, 70}, {1, 1}}, "+0", kLabelFont);
    // Readable over the sky, the arena and the panels alike.
    cash.color = GameLook::kCashColor;
    plus.color = GameLook::kPlusCoinColor;
    parts.score = &hud.AddComponentWith<Score>([&](Score& s) {
        s.cashText = &cash;
        s.pluscoin = &plus;
    });
}
