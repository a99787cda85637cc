#pragma once

#include <cstdint>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

/// The cash account: mirrors "Cash" in the settings store and shows it.
class Score : public Platform::Component {
public:
    /// State: the current total.
    int32_t cash = 0;
    /// Shows the total as a plain decimal number.
    Platform::Handle<Platform::Text> cashText;
    /// Shows the last change as "+" followed by the signed amount.
    Platform::Handle<Platform::Text> pluscoin;

    /// The only way to change the cash; `score` may be negative. The total saturates at the
    /// limits of int32 instead of wrapping. "Cash" is written, not flushed.
    void CheckCash(int score);

protected:
    void Start() override;
};
