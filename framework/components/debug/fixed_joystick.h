#pragma once

#include "platform/ui/joystick.h"

namespace Vorn {

/// The on-screen joystick in a fixed place, as the platform's widget is.
class FixedJoystick : public Platform::Joystick {};

}  // namespace Vorn
