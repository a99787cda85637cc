#pragma once

#include "framework/components/bonus_base.h"

namespace Vorn {

/// A bonus that does nothing itself: its activation callbacks and its lifetime are all it is.
class BonusEmpty : public BonusBase {
protected:
    void ActivateBonus() override;
    void DeactivateBonus() override;
};

}  // namespace Vorn
