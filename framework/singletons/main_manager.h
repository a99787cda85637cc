#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A persistent component that only keeps itself unique: a copy created while another is
/// alive destroys its object at once; once the held one is destroyed, the next copy takes over.
class MainManager : public Platform::Component {
public:
    /// The copy in charge; empty until the first is created.
    static Platform::Handle<MainManager> instance;

protected:
    void Awake() override;
};

}  // namespace Vorn
