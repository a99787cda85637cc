#pragma once

#include "framework/messenger/messenger_broadcast_base.h"

namespace Vorn {

/// Broadcasts `eventName` with `value` (float).
class MessengerBroadcastFloat : public MessengerBroadcastBase {
public:
    /// The value the next SendEvent sends.
    void SetValue(float newValue) { value = newValue; }

    float value = 0;

protected:
    void Broadcast() override;
};

}  // namespace Vorn
