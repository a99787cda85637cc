#pragma once

#include "platform/scene/component.h"

namespace Vorn {

/// A placeholder for playing a clip on demand; nothing is played yet.
class ClipUse : public Platform::Component {
public:
    /// Does nothing.
    void Shoot();

protected:
    /// Does nothing.
    void Awake() override;
};

}  // namespace Vorn
