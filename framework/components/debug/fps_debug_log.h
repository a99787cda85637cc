#pragma once

#include "platform/scene/component.h"

namespace Vorn {

/// Writes the clock's counters to the info log every frame, one line each, as "<counter's
/// name> <value>": frames rendered, frames begun, this frame's delta time, the smoothed delta.
class FPSDebugLog : public Platform::Component {
protected:
    void Update() override;
};

}  // namespace Vorn
