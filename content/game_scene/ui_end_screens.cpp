// The end of a fight: the win caption, the win panel (three stars, score, fireworks, restart,
// double coins) and the lose screen (restart). Each restart hides its screen first.
#include <string>

#include "content/game_scene/activation_switch.h"
#include "content/game_scene/look.h"
#include "content/game_scene/restart_request.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "content/game_scene/ui_kit.h"
#include "game/fight/base_character.h"
#include "game/meta/end_game_script.h"
#include "game/meta/firewerks.h"
#include "game/meta/score.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;
using namespace UiKit;

void BuildEndScreens(Engine& e, SceneObject& canvas, SceneParts& parts) {
    SceneObject& win = Panel(e, canvas, "WinPanel", kPanelShade);
    parts.winPanel = &win;
    std::vector<Handle<Image>> stars;
    for (int i = 0; i < 3; ++i)
        stars.push_back(&Picture(e, win, "Star" + std::to_string(i),
                                 {{(static_cast<float>(i) - 1) * 230, 330}, {190, 190}}, "Star",
                                 kUnlitStar));
    Text& score = Label(e, win, "EndScoreText", {{0, 130}, {600, 120}}, "0", kTitleFont);
    Button& restart = MakeButton(e, win, "WinRestartButton",
                                 {{0, -250}, {kBigButtonWidth, kBigButtonHeight}}, "NEXT");
    restart.GetComponent<Image>()->color = kGoButtonColor;
    // The offer shows the ad it plays.
    Button& doubleCoins =
        MakeButton(e, win, "DoubleCoinsButton", {{0, -480}, {kBigButtonWidth, kBigButtonHeight}},
                   "x2 COINS", "ButtonAd");
    parts.doubleCoins = &doubleCoins.GetObject();
    parts.doubleCoins->SetActive(false);
    SceneObject& fireworks = e.CreateObject("Fireworks", &win);
    fireworks.AddComponentWith<Firewerks>([&](Firewerks& f) {
        f.cam = parts.camera;
        f.fireTemplate = parts.firework;
    });
    auto& end = win.AddComponentWith<EndGameScript>([&](EndGameScript& s) {
        s.stars = stars;
        s.endScoreText = &score;
        s.BCPlayer = parts.player.character;
        s.scoreScript = parts.score;
    });

    // Over the win panel's shade, so that it stays bright once the panel comes up.
    Text& winText = Label(e, canvas, "WinText", {{0, 520}, {1000, 200}}, "YOU WIN!", kTitleFont);
    winText.color = kTitleColor;
    parts.winText = &winText.GetObject();
    parts.winText->SetActive(false);

    // The lose panel in the game's skin: a card with the words and a sad face, the way on below.
    SceneObject& lose = Panel(e, canvas, "LosePanel", kPanelShade);
    parts.losePanel = &lose;
    Picture(e, lose, "LoseCard", {{0, 250}, {860, 760}}, "PanelCard").raycastTarget = false;
    Label(e, lose, "LoseText", {{0, 500}, {800, 180}}, "YOU LOSE", kTitleFont).color =
        kLoseTitleColor;
    Picture(e, lose, "LoseFace", {{0, 230}, {300, 300}}, "Sad", kTextColor).raycastTarget = false;
    Label(e, lose, "LoseHint", {{0, 10}, {800, 100}}, "Try another pose!", kLabelFont);
    Button& again = MakeButton(e, lose, "LoseRestartButton",
                               {{0, -330}, {kBigButtonWidth, kBigButtonHeight}}, "RETRY");
    again.GetComponent<Image>()->color = kGoButtonColor;

    // The screens hide themselves, the caption and the in-fight panel, then restart.
    const std::vector<Handle<SceneObject>> hide = {&win, parts.winText, parts.doubleCoins, &lose,
                                                   parts.gameUIPanel};
    auto& hideWin = restart.GetObject().AddComponentWith<ActivationSwitch>(
        [&](ActivationSwitch& s) { s.hide = hide; });
    restart.onClick.Add(hideWin, &ActivationSwitch::Apply);
    restart.onClick.Add(end, &EndGameScript::RestartGame);
    auto& hideLose = again.GetObject().AddComponentWith<ActivationSwitch>(
        [&](ActivationSwitch& s) { s.hide = hide; });
    auto& request = again.GetObject().AddComponent<RestartRequest>();
    again.onClick.Add(hideLose, &ActivationSwitch::Apply);
    again.onClick.Add(request, &RestartRequest::Restart);

    win.SetActive(false);
    lose.SetActive(false);
}
