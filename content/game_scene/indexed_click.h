#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// Passes a fixed index to an operation that takes one (a pose button's pose, a buy button's
/// pose), as a button's click callback cannot carry an argument.
class IndexedClick : public Platform::Component {
public:
    /// The component whose operation runs, and the operation.
    Platform::Handle<Platform::Object> target;
    void (*operation)(Platform::Object& target, int index) = nullptr;
    int index = 0;

    /// Bound to the button's click: calls the operation with the index on a live target.
    void Click();
};
