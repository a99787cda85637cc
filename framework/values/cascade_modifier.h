#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/text_form.h"
#include "framework/messenger/listener.h"
#include "platform/core/log.h"

namespace Vorn {

/// A base value read through an ordered chain of modifier functions: CalculateValue() passes
/// the base value through every modifier in the order they were added. Anybody may add and
/// remove modifiers; the base value may be changed through SetNewValue only when the cascade
/// allows it, and otherwise only through the setter its owner received from the constructor.
/// Change observers are called after every Add and Remove and after every allowed SetNewValue.
///
/// Copies are independent cascades with the same base value, chain and observers; a setter
/// stays with the cascade it was made for, also when that cascade is moved into another
/// variable, and does nothing once it is gone.
template <class T>
class CascadeModifier {
public:
    /// A modifier: takes the value so far and returns the next one. Identity is the owning
    /// object and the function, as for messenger listeners.
    using ModifierFunc = Listener<T(T)>;
    /// A change observer.
    using Callback = Listener<void()>;
    /// Changes the base value without asking and without notifying.
    using Setter = std::function<void(T)>;

    /// Base value T's default; SetNewValue allowed when `_isCanChangeValue`.
    template <std::same_as<bool> B>
    explicit CascadeModifier(B _isCanChangeValue)
        : value_(std::make_shared<T>()), isExternalScriptsCanChangeValue(_isCanChangeValue) {}
    CascadeModifier(T _value, bool _isExternalScriptsCanChangeValue)
        : value_(std::make_shared<T>(std::move(_value))),
          isExternalScriptsCanChangeValue(_isExternalScriptsCanChangeValue) {}
    /// SetNewValue forbidden; `setter` receives the owner's way to change the base value.
    CascadeModifier(T _value, Setter& setter)
        : value_(std::make_shared<T>(std::move(_value))), isExternalScriptsCanChangeValue(false) {
        setter = [cell = std::weak_ptr<T>(value_)](T v) {
            if (auto value = cell.lock()) *value = std::move(v);
        };
    }

    CascadeModifier(const CascadeModifier& other)
        : valueModFuncs(other.valueModFuncs),
          value_(std::make_shared<T>(*other.value_)),
          isExternalScriptsCanChangeValue(other.isExternalScriptsCanChangeValue),
          onModifierChanged(other.onModifierChanged) {}
    CascadeModifier& operator=(const CascadeModifier& other) {
        if (this != &other) *this = CascadeModifier(other);
        return *this;
    }
    CascadeModifier(CascadeModifier&&) noexcept = default;
    CascadeModifier& operator=(CascadeModifier&&) noexcept = default;
    virtual ~CascadeModifier() = default;

    /// Sets the base value and notifies the observers if the cascade allows it; otherwise logs
    /// "Attempt to set new value: change from {0} to {1}. This Delegate Cascade forbides to
    /// change base value" at error level and changes nothing.
    virtual void SetNewValue(T _value);
    /// The base value, without modifiers.
    T GetCleanValue() const { return *value_; }
    /// The base value through the chain.
    T CalculateValue() const { return CalculateValueWithModifiers(*value_); }
    /// `value` through the chain. The chain's length is read before each step, so a modifier
    /// added during the calculation runs in it too.
    virtual T CalculateValueWithModifiers(T value) const;
    operator T() const { return CalculateValue(); }

    /// Appends `func` (again if it is already there) and notifies. `priority` does not order
    /// the chain: modifiers run in the order they were added.
    void Add(ModifierFunc func, int priority);
    /// Removes the first modifier equal to `func`, if any, and notifies either way.
    void Remove(ModifierFunc func);
    int ModifierCount() const { return static_cast<int>(valueModFuncs.size()); }

    void AddListenerOnModifierChanged(Callback callback) { onModifierChanged.push_back(callback); }
    /// Removes the last registration equal to `callback`; none is fine.
    void RemoveListenerOnModifierChanged(Callback callback);

protected:
    /// Calls the observers in the order they were added, over a snapshot.
    void NotifyModifierChanged() const;

    std::vector<ModifierFunc> valueModFuncs;

private:
    // The base value lives in a cell of its own so that the owner's setter can find it.
    std::shared_ptr<T> value_;

protected:
    bool isExternalScriptsCanChangeValue;
    std::vector<Callback> onModifierChanged;
};

// Implementation -------------------------------------------------------------------------------

template <class T>
void CascadeModifier<T>::SetNewValue(T _value) {
    if (!isExternalScriptsCanChangeValue) {
        Platform::Log::Error("Attempt to set new value: change from " + TextForm(*value_) + " to " +
                             TextForm(_value) +
                             ". This Delegate Cascade forbides to change base value");
        return;
    }
    *value_ = std::move(_value);
    NotifyModifierChanged();
}

template <class T>
T CascadeModifier<T>::CalculateValueWithModifiers(T value) const {
    for (size_t i = 0; i < valueModFuncs.size(); ++i) {
        // A copy: the modifier may add to the chain and move it.
        ModifierFunc modifier = valueModFuncs[i];
        if (!modifier.Empty()) value = modifier(value);
    }
    return value;
}

template <class T>
void CascadeModifier<T>::Add(ModifierFunc func, int /*priority*/) {
    valueModFuncs.push_back(func);
    NotifyModifierChanged();
}

template <class T>
void CascadeModifier<T>::Remove(ModifierFunc func) {
    for (auto it = valueModFuncs.begin(); it != valueModFuncs.end(); ++it) {
        if (*it == func) {
            valueModFuncs.erase(it);
            break;
        }
    }
    NotifyModifierChanged();
}

template <class T>
void CascadeModifier<T>::RemoveListenerOnModifierChanged(Callback callback) {
    for (auto it = onModifierChanged.rbegin(); it != onModifierChanged.rend(); ++it) {
        if (*it == callback) {
            onModifierChanged.erase(std::next(it).base());
            return;
        }
    }
}

template <class T>
void CascadeModifier<T>::NotifyModifierChanged() const {
    const std::vector<Callback> observers = onModifierChanged;
    for (const Callback& observer : observers)
        if (!observer.Empty()) observer();
}

}  // namespace Vorn
