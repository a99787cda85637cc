#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace Vorn {

/// Sets off the IActivator of whatever enters the trigger collider on its own object with one
/// of targetTags; another tag is logged at info level ("Is not Activated " and the name).
class ActivateZone : public Platform::Component {
public:
    /// Tags that may activate; an empty list accepts nothing.
    std::vector<std::string> targetTags;

protected:
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Vorn
