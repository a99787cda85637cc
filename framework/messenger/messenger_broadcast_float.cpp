/*
 * Sends the float held at that moment under the configured event and mode.
 */
#include "framework/messenger/messenger_broadcast_float.h"

#include "framework/messenger/messenger.h"

namespace Vorn {

void MessengerBroadcastFloat::Broadcast() {
    Messenger<float>::Broadcast(eventName, value, messengerMode);
}

}  // namespace Vorn
