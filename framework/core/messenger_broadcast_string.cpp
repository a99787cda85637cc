/*
 * Sends the stored text through Messenger<std::string>; an empty value is still sent.
 */
#include "framework/core/messenger_broadcast_string.h"

#include "framework/core/messenger.h"

namespace Vorn {

void MessengerBroadcastString::Broadcast() {
    Messenger<std::string>::Broadcast(eventName, value, messengerMode);
}

}  // namespace Vorn
