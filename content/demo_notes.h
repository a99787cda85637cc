#pragma once

#include "platform/scene/component.h"

/// What the components demo tells the log, as callbacks for its hooks and bonuses.
class DemoNotes : public Platform::Component {
public:
    int zoneEntries = 0;
    int bonusesStarted = 0;
    int bonusesEnded = 0;

    void ZoneEntered();
    void BonusStarted();
    void BonusEnded();
    void Tick();
};
