/*
 * Sends the configured event, without an argument, whenever SendEvent reaches this override.
 */
#include "framework/messenger/messenger_broadcast.h"

#include "framework/messenger/messenger.h"

namespace Vorn {

void MessengerBroadcast::Broadcast() {
    Messenger<>::Broadcast(eventName, messengerMode);
}

}  // namespace Vorn
