#pragma once

#include "platform/scene/component.h"

namespace Vorn {

/// A display that follows a float field.
class FloatFieldListenerBase : public Platform::Component {
public:
    virtual void OnValueChanged(float value) = 0;
};

}  // namespace Vorn
