/*
 * Initialises ad mediation in Start, then polls the keyboard in Update and turns each fresh key
 * press into one call. The banner key chooses between show and hide from the ad system's own
 * state, so no flag is kept here.
 */
#include "content/showcase_ads.h"

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"

using namespace Platform;

void ShowcaseAds::Start() {
    GetEngine().System<AdMediation>().Initialize();
}

void ShowcaseAds::Update() {
    const InputSystem& input = GetEngine().System<InputSystem>();
    AdMediation& ads = GetEngine().System<AdMediation>();
    if (input.GetKeyDown(KeyCode::A)) ads.ShowRewardedAd("Showcase");
    if (input.GetKeyDown(KeyCode::I)) ads.ShowInterstitial("Showcase");
    if (input.GetKeyDown(KeyCode::M)) ads.OpenDebugMenu();
    if (input.GetKeyDown(KeyCode::B)) {
        if (ads.GetBannerState() == BannerState::Hidden)
            ads.ShowBanner();
        else
            ads.HideBanner();
    }
}
