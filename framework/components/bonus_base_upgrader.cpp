/*
 * Keeps a listener on the bonus of the same object for as long as this component lives: Awake
 * finds the bonus and subscribes, OnDestroy takes the same method off again.
 */
#include "framework/components/bonus_base_upgrader.h"

namespace Vorn {

BonusBaseUpgrader::BonusBaseUpgrader(const BonusBaseUpgrader& other)
    : Component(other),
      recieveUpgradeDataMode(other.recieveUpgradeDataMode),
      pathToUpgradeData(other.pathToUpgradeData),
      calculateUpgradeMode(other.calculateUpgradeMode),
      minTimeValue(other.minTimeValue),
      maxTimeValue(other.maxTimeValue) {}

void BonusBaseUpgrader::Awake() {
    BonusBase* bonus = GetComponent<BonusBase>();
    bonusBase = Platform::Handle<BonusBase>(bonus);
    if (bonus) bonus->AddListenerOnActivationStart(*this, &BonusBaseUpgrader::ApplyUpgrade);
}

void BonusBaseUpgrader::OnDestroy() {
    // The bonus may be gone before this component, so the handle is resolved again here.
    if (BonusBase* bonus = bonusBase.Get())
        bonus->RemoveListenerOnActivationStart(*this, &BonusBaseUpgrader::ApplyUpgrade);
}

void BonusBaseUpgrader::ApplyUpgrade() {}

}  // namespace Vorn
