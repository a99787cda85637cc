#pragma once

#include "platform/scene/component.h"

namespace Vorn {

/// Lets scene content (a button) quit the application through the application manager.
class CloseApplication : public Platform::Component {
public:
    void CloseApplicationAM();
};

}  // namespace Vorn
