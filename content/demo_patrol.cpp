/*
 * Lets a joystick in use steer the object and skip the patrol for that frame; otherwise walks it
 * back and forth along x.
 */
#include "content/demo_patrol.h"

#include "platform/scene/time.h"

void DemoPatrol::Update() {
    Platform::Transform& t = GetTransform();
    const float step = speed * GetTime().DeltaTime();
    if (Platform::Joystick* stick = joystick.Get()) {
        const Platform::Vec2 d = stick->Direction();
        if (d.x != 0 || d.y != 0) {
            t.Translate({d.x * step, 0, d.y * step});
            return;
        }
    }
    Platform::Vec3 p = t.Position();
    p.x += direction_ * step;
    // Sets the direction by the end passed instead of flipping it, so an object steered far
    // outside walks back without jittering.
    if (p.x >= toX) direction_ = -1;
    if (p.x <= fromX) direction_ = 1;
    t.SetPosition(p);
}
