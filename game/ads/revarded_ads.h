#pragma once

#include <optional>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

class Score;

/// The double-coins offer of the end screen: watching a rewarded ad credits twice the amount
/// the `pluscoin` label shows (the fight's credit), so a win worth N ends up worth 3N.
///
/// Subscribes to the ad manager's rewarded results at most once at a time: pressing the button
/// again, or while no ad was ready, keeps the one subscription, so a later ad credits once.
class RevardedADS : public Platform::Component {
public:
    /// "+" followed by a decimal integer: the last credit, written by Score as well.
    Platform::Handle<Platform::Text> pluscoin;
    Platform::Handle<Score> sc;

    /// The double-coins button.
    void UserChoseToWatchAd();
    /// The rewarded ad was watched to the end: credits 2N. A label that is not "+N" with N ≥ 0
    /// credits nothing and logs an error.
    void CompleteReward();
    /// The rewarded ad was closed without reward.
    void Skipped();

    bool IsWaitingForReward() const { return subscribed_; }

protected:
    void OnDestroy() override;

private:
    /// The label's amount with every "+" removed; none when it does not parse.
    std::optional<int> ReadPluscoin() const;
    void Unsubscribe();

    bool subscribed_ = false;
};
