#pragma once

#include <cstdint>
#include <functional>

#include "framework/messenger/listener.h"
#include "platform/core/vec.h"

namespace Vorn {

/// Which notifications a change of hit points sends.
enum class HPEventsMode : int32_t {
    invokeAll = 0,
    invokeNothing = 1,
    invokeAllWithoutOnChangeHP = 2
};

/// A unit's health. The framework only damages units and listens for their death; the unit
/// types of a game implement it.
class IHP {
public:
    /// Turns incoming damage into the damage taken; identity is its owner and function.
    using DamageValueMode = Listener<float(float)>;

    virtual ~IHP();

    /// Takes `damage` points (through the damage modes) with a push of `impactImpulse`.
    virtual void DamageUnit(float damage, Platform::Vec3 impactImpulse) = 0;
    virtual void HealUnit(float points) = 0;
    virtual void DecreaseHP(float points, HPEventsMode eventsMode = HPEventsMode::invokeAll) = 0;
    virtual void IncreaseHP(float points, HPEventsMode eventsMode = HPEventsMode::invokeAll) = 0;
    /// Adds a modifier of incoming damage.
    virtual void AddDamageValueMode(DamageValueMode func) = 0;
    virtual void RemoveDamageValueMode(DamageValueMode func) = 0;
    virtual float GetHealth() const = 0;
    virtual float GetMaxHealth() const = 0;
    /// `callback` receives the new hit points after each change. Kept for the unit's life.
    virtual void AddListenerOnChangeHP(std::function<void(float)> callback) = 0;
    /// `callback` runs when the unit dies. Kept for the unit's life: a callback that may
    /// outlive what it refers to must hold handles and check them.
    virtual void AddListenerOnUnitDied(std::function<void()> callback) = 0;
};

}  // namespace Vorn
