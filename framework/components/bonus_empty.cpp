/*
 * Supplies empty bodies for the two hooks BonusBase requires, making the class concrete.
 */
#include "framework/components/bonus_empty.h"

namespace Vorn {

void BonusEmpty::ActivateBonus() {}

void BonusEmpty::DeactivateBonus() {}

}  // namespace Vorn
