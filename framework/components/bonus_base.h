#pragma once

#include "framework/components/ability_base.h"
#include "platform/core/callback_list.h"
#include "platform/core/object.h"

namespace Vorn {

/// An ability that may end itself: activated with a positive `bonusDuration`, it deactivates
/// itself that many scaled seconds later. Deactivating a bonus destroys its object (at the end
/// of the frame), which drops a pending end with it.
class BonusBase : public AbilityBase {
public:
    /// Scaled seconds from activation to the automatic end; 0 or less: no automatic end.
    float bonusDuration = 0;
    /// Invoked at the start of every activation, before the bonus takes its unit.
    Platform::CallbackList onActivationStart;

    BonusBase();

    /// Invokes onActivationStart, takes the unit, schedules the end and starts the bonus.
    void Activate(Platform::SceneObject& _unit) override;
    /// Ends the bonus and destroys its object; a second call in the same frame does nothing.
    void Deactivate() override;

    /// Stores the duration. Once the bonus has a live unit, logs "Duration is refreshed, but it
    /// will not be applyed to current bonus lifetime": the running end is not moved.
    void SetBonusDuration(float duration);
    float GetBonusDuration() const { return bonusDuration; }

    template <class T>
    void AddListenerOnActivationStart(T& owner, void (T::*method)()) {
        onActivationStart.Add(owner, method);
    }
    template <class T>
    void RemoveListenerOnActivationStart(T& owner, void (T::*method)()) {
        onActivationStart.Remove(owner, method);
    }

    /// The unit the bonus works on; absent before the first activation.
    Platform::SceneObject* Unit() const { return unit.Get(); }

protected:
    virtual void ActivateBonus() = 0;
    virtual void DeactivateBonus() = 0;

    Platform::Handle<Platform::SceneObject> unit;

private:
    bool ended = false;
};

}  // namespace Vorn
