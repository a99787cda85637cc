#pragma once

#include "platform/tween/tweens.h"

namespace Platform {

class Rigidbody;

/// Tweens the world x of a rigid body through Rigidbody::MovePosition, so that the simulation
/// sees the move (a kinematic body then pushes what it meets).
TweenHandle MoveX(Tweens& tweens, Rigidbody& body, float to, float seconds);

}  // namespace Platform
