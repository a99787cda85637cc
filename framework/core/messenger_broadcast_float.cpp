/*
 * Forwards the current value to Messenger<float>; listeners of other types raise
 * InvalidCastException.
 */
#include "framework/core/messenger_broadcast_float.h"

#include "framework/core/messenger.h"

namespace Vorn {

void MessengerBroadcastFloat::Broadcast() {
    Messenger<float>::Broadcast(eventName, value, messengerMode);
}

}  // namespace Vorn
