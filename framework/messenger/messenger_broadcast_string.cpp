/*
 * Hands the stored string by reference to the typed broadcast, under the configured event.
 */
#include "framework/messenger/messenger_broadcast_string.h"

#include "framework/messenger/messenger.h"

namespace Vorn {

void MessengerBroadcastString::Broadcast() {
    Messenger<std::string>::Broadcast(eventName, value, messengerMode);
}

}  // namespace Vorn
