#pragma once

#include "platform/scene/component.h"

namespace Vorn {

/// A placeholder for on-screen controls; it does nothing.
class CommonOnScreenControl : public Platform::Component {};

}  // namespace Vorn
