#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/ads/revarded_ads.h"
#include "game/fight/pek_events.h"
#include "game/game_fixture.h"
#include "game/meta/score.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/test_ad_settings.h"
#include "platform/ui/text.h"

namespace GameTesting {

/// The ad manager on a facility of test ads (ready 1 s after start, 2 s long), with the cash
/// account and the double-coins offer of the end screen.
class AdsTest : public GameTest {
protected:
    static ServiceSettings AdSettings(HeadlessAdPolicy policy) {
        ServiceSettings s = TestAdSettings();
        s.headlessAdPolicy = policy;
        return s;
    }

    /// Creates the manager and runs its first frame; the ads are not ready yet.
    void StartAds(HeadlessAdPolicy policy = HeadlessAdPolicy::Complete) {
        ads.Configure(AdSettings(policy));
        managerObject = &engine.CreateObject("AdManager");
        adManager = &managerObject->AddComponent<AdManager>();
        SceneObject& ui = engine.CreateObject("UI");
        plus = &engine.CreateObject("PlusCoin", &ui).AddComponent<Text>();
        cashLabel = &engine.CreateObject("Cash", &ui).AddComponent<Text>();
        score = &ui.AddComponentWith<Score>([&](Score& s) {
            s.pluscoin = plus;
            s.cashText = cashLabel;
        });
        offer = &ui.AddComponentWith<RevardedADS>([&](RevardedADS& r) {
            r.pluscoin = plus;
            r.sc = score;
        });
        engine.RunFrame();
    }
    /// Past the fill delay: every kind has an ad ready (unless the policy never fills).
    void WaitForFill() { RunSeconds(1); }
    /// Past a showing ad's length, so the headless policy has ended it.
    void WaitForAdEnd() { RunSeconds(2.1); }
    void RunSeconds(double s) { engine.RunFrames(static_cast<int>(s / 0.02 + 0.5)); }

    /// Events whose name starts with `prefix`, in order.
    std::vector<std::string> EventsStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    AdMediation& ads = engine.System<AdMediation>();
    SceneObject* managerObject = nullptr;
    AdManager* adManager = nullptr;
    Text* plus = nullptr;
    Text* cashLabel = nullptr;
    Score* score = nullptr;
    RevardedADS* offer = nullptr;
};

}  // namespace GameTesting
