#pragma once

#include "framework/messenger/messenger_broadcast_base.h"

namespace Vorn {

/// Broadcasts `eventName` without an argument.
class MessengerBroadcast : public MessengerBroadcastBase {
protected:
    void Broadcast() override;
};

}  // namespace Vorn
