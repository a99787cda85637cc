/*
 * Forwards to Messenger<>; listeners registered with other types raise InvalidCastException.
 */
#include "framework/core/messenger_broadcast.h"

#include "framework/core/messenger.h"

namespace Vorn {

void MessengerBroadcast::Broadcast() {
    Messenger<>::Broadcast(eventName, messengerMode);
}

}  // namespace Vorn
