#include "game/ads/revarded_ads.h"

#include <gtest/gtest.h>

#include "game/ads/ads_fixture.h"

namespace GameTesting {
namespace {

TEST_F(AdsTest, RewardNotReadyLogsAndStartsNothing) {
    StartAds();
    offer->UserChoseToWatchAd();
    EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded ad is not ready"), 1);
    EXPECT_TRUE(EventsStarting("rewarded_").empty());
    EXPECT_FALSE(ads.IsShowingAd());
}

// A win worth N (hp 7: 70) and a watched double-coins ad: 2N more, 3N in all.
TEST_F(AdsTest, CompletedRewardCreditsTwiceTheFightsCredit) {
    StartAds(HeadlessAdPolicy::Complete);
    WaitForFill();
    score->CheckCash(70);
    offer->UserChoseToWatchAd();
    EXPECT_EQ(EventsStarting("rewarded_"),
              (std::vector<std::string>{"rewarded_started placement=\"x2\""}));
    EXPECT_TRUE(ads.IsShowingAd());
    WaitForAdEnd();
    EXPECT_EQ(EventsStarting("rewarded_"),
              (std::vector<std::string>{"rewarded_started placement=\"x2\"",
                                        "rewarded_complete placement=\"x2\""}));
    EXPECT_EQ(score->cash, 210);
    EXPECT_EQ(plus->text, "+140");
    EXPECT_EQ(store.GetInt("Cash"), 210);
    EXPECT_EQ(adManager->onRewardedAdCompleted.Count(), 0);
    EXPECT_EQ(adManager->onRewardedAdClosed.Count(), 0);
}

TEST_F(AdsTest, SkippedRewardCreditsNothing) {
    StartAds(HeadlessAdPolicy::Skip);
    WaitForFill();
    score->CheckCash(70);
    offer->UserChoseToWatchAd();
    WaitForAdEnd();
    EXPECT_EQ(events.back(), "rewarded_skipped placement=\"x2\"");
    EXPECT_EQ(score->cash, 70);
    EXPECT_FALSE(offer->IsWaitingForReward());
}

// Pressing the button while no ad is ready, or twice, keeps one subscription: the later ad
// credits once and logs once.
TEST_F(AdsTest, RepeatedPressesSubscribeOnce) {
    StartAds(HeadlessAdPolicy::Complete);
    score->CheckCash(50);
    offer->UserChoseToWatchAd();  // not ready yet
    WaitForFill();
    offer->UserChoseToWatchAd();
    offer->UserChoseToWatchAd();  // already showing: the facility refuses a second ad
    EXPECT_EQ(adManager->onRewardedAdCompleted.Count(), 1);
    EXPECT_EQ(adManager->onRewardedAdClosed.Count(), 1);
    WaitForAdEnd();
    EXPECT_EQ(score->cash, 150);
    EXPECT_EQ(EventsStarting("rewarded_complete").size(), 1u);
}

// A label that holds no credit (a purchase writes "+-300") takes no cash away.
TEST_F(AdsTest, RewardLabelWithoutACreditCreditsNothing) {
    StartAds(HeadlessAdPolicy::Complete);
    score->CheckCash(1000);
    for (const char* label : {"+-300", "+abc", "", "+12x", "+1500000000"}) {
        SCOPED_TRACE(label);
        WaitForFill();
        offer->UserChoseToWatchAd();
        ASSERT_TRUE(ads.IsShowingAd());
        plus->text = label;
        log.Clear();
        WaitForAdEnd();
        EXPECT_EQ(score->cash, 1000);
        EXPECT_EQ(plus->text, label);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no credit"));
        EXPECT_FALSE(offer->IsWaitingForReward());
    }
}

}  // namespace
}  // namespace GameTesting
