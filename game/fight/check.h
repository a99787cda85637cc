#pragma once

#include <string>

#include "platform/scene/component.h"

/// A contact logger for debugging: hands the name of its own touched collider to the check on
/// the other body's root, which logs it.
class check : public Platform::Component {
public:
    /// Logs `name` at info level.
    void checkName(const std::string& name);

protected:
    void OnCollisionEnter(const Platform::Collision& collision) override;
};
