#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Vorn {

/// A display that follows a string field.
class StringFieldListenerBase : public Platform::Component {
public:
    virtual void OnValueChanged(std::string value) = 0;
};

}  // namespace Vorn
