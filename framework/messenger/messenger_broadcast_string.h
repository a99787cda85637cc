#pragma once

#include <string>
#include <utility>

#include "framework/messenger/messenger_broadcast_base.h"

namespace Vorn {

/// Broadcasts `eventName` with `value` (string).
class MessengerBroadcastString : public MessengerBroadcastBase {
public:
    /// The value the next SendEvent sends.
    void SetValue(std::string newValue) { value = std::move(newValue); }

    std::string value;

protected:
    void Broadcast() override;
};

}  // namespace Vorn
