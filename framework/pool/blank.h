#pragma once

#include "platform/scene/component.h"

/// A placeholder for a new behaviour; it does nothing.
class Blank : public Platform::Component {
protected:
    void Update() override;
};
