/*
 * Tweens a rigid body's world x, passing each position to the body through a handle checked at
 * every step.
 */
#include "platform/tween/rigidbody_tween.h"

#include "platform/physics/rigidbody.h"

namespace Platform {

TweenHandle MoveX(Tweens& tweens, Rigidbody& body, float to, float seconds) {
    Handle<Rigidbody> target(body);
    return tweens.MoveX(body.GetObject(), to, seconds, [target](Vec3 world) {
        if (Rigidbody* rb = target.Get()) rb->MovePosition(world);
    });
}

}  // namespace Platform
