#include "content/game_scene/ads.h"

#include "content/game_scene/activation_switch.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui_kit.h"
#include "game/ads/ad_manager.h"
#include "game/ads/events_manager.h"
#include "game/ads/mediation_debugger_button.h"
#include "game/ads/revarded_ads.h"
#include "game/meta/score.h"

using namespace Platform;
using namespace GameTuning;

void BuildAds(Engine& e, SceneParts& parts) {
    e.CreateObject("AdManager").AddComponent<AdManager>();
    e.CreateObject("EventsManager").AddComponent<EventsManager>();

    // The offer credits the amount the win wrote into the cash display's "+N" label.
    auto& offer = parts.winPanel->AddComponentWith<RevardedADS>([&](RevardedADS& r) {
        r.pluscoin = parts.score->pluscoin;
        r.sc = parts.score;
    });
    SceneObject& doubleCoins = *parts.doubleCoins;
    auto& hide = doubleCoins.AddComponentWith<ActivationSwitch>(
        [&](ActivationSwitch& s) { s.hide = {&doubleCoins}; });
    Button& button = *doubleCoins.GetComponent<Button>();
    button.onClick.Add(offer, &RevardedADS::UserChoseToWatchAd);
    button.onClick.Add(hide, &ActivationSwitch::Apply);

    // Drawn last, over every panel, and clear: nothing in the top right corner takes a press.
    SceneObject& canvas = parts.winPanel->GetTransform().Parent()->GetObject();
    Image& corner = UiKit::Picture(
        e, canvas, "MediationDebugCorner",
        {{-kDebugCorner / 2, -kDebugCorner / 2}, {kDebugCorner, kDebugCorner}, {1, 1}}, "",
        Color{1, 1, 1, 0});
    corner.GetObject().AddComponentWith<MediationDebuggerButton>(
        [](MediationDebuggerButton& b) { b.delay = kDebugMenuHoldSeconds; });
}
