#pragma once

#include "framework/components/bonus_base.h"

namespace Vorn {

/// A demonstration bonus: while active it puts its unit at a random whole-numbered point of
/// [0, 10)³ at once and then every 2 scaled seconds; at its end the unit goes to the origin.
class BonusExample : public BonusBase {
public:
    BonusExample();

    /// One jump; scheduled by name ("RepeatPosition").
    void RepeatPosition();

protected:
    void ActivateBonus() override;
    void DeactivateBonus() override;
};

}  // namespace Vorn
