#pragma once

#include <string>

#include "framework/messenger/messenger_mode.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A component that broadcasts a configured event when SendEvent is called (by a button, an
/// animation event or another callback of the scene content). In REQUIRE_LISTENER mode a send
/// to an event nobody listens to throws the messenger's BroadcastException to the caller.
class MessengerBroadcastBase : public Platform::Component {
public:
    /// Broadcasts the event.
    void SendEvent() { Broadcast(); }

    std::string eventName;
    MessengerMode messengerMode = MessengerMode::DONT_REQUIRE_LISTENER;

protected:
    virtual void Broadcast() = 0;
};

}  // namespace Vorn
