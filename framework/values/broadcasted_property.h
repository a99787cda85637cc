#pragma once

#include <string>
#include <utility>

#include "framework/messenger/messenger.h"
#include "framework/messenger/messenger_mode.h"

namespace Vorn {

/// A value that broadcasts every new value under a fixed event name through Messenger<T>,
/// never requiring a listener. Every Set broadcasts, also when the value did not change.
template <class T>
class BroadcastedProperty {
public:
    explicit BroadcastedProperty(std::string eventName) : broadcastedEvent(std::move(eventName)) {}

    /// The current value; T's default until the first Set.
    T Get() const { return value; }
    operator T() const { return value; }
    /// Stores `value`, then broadcasts it in DONT_REQUIRE_LISTENER mode.
    void Set(T newValue) {
        value = newValue;
        // The listeners get this Set's value, not the member: one of them may Set again.
        Messenger<T>::Broadcast(broadcastedEvent, newValue, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    const std::string& EventName() const { return broadcastedEvent; }

private:
    T value{};
    std::string broadcastedEvent;
};

}  // namespace Vorn
