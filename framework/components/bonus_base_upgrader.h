#pragma once

#include <cstdint>
#include <string>

#include "framework/components/bonus_base.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Hooks into the activation of the BonusBase on its own object to upgrade it. No upgrade is
/// defined yet: the settings are stored and ApplyUpgrade does nothing.
class BonusBaseUpgrader : public Platform::Component {
public:
    enum class RecieveUpgradeDataMode : int32_t { manual = 0, dataCore = 1 };
    enum class CalculateUpgradeMode : int32_t { lerpBetweenMinMax = 0, leprBetweenCurrentMax = 1 };

    RecieveUpgradeDataMode recieveUpgradeDataMode = RecieveUpgradeDataMode::dataCore;
    std::string pathToUpgradeData;
    CalculateUpgradeMode calculateUpgradeMode = CalculateUpgradeMode::lerpBetweenMinMax;
    float minTimeValue = 1;
    float maxTimeValue = 5;

    BonusBaseUpgrader() = default;
    /// Copies the settings; the copy finds its own bonus.
    BonusBaseUpgrader(const BonusBaseUpgrader& other);

    /// Called at the start of each activation of the bonus; does nothing.
    void ApplyUpgrade();

    BonusBase* Bonus() const { return bonusBase.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Handle<BonusBase> bonusBase;
};

}  // namespace Vorn
