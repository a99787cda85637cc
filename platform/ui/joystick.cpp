/*
 * Turns left-button presses and drags into a direction and a matching knob offset, both set in
 * Place; a release sends zero through the same path.
 */
#include "platform/ui/joystick.h"

#include <cmath>

namespace Platform {

void Joystick::OnPointerDown(const PointerEventData& data) {
    Follow(data);
}

void Joystick::OnDrag(const PointerEventData& data) {
    Follow(data);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    auto* rect = GetComponent<RectTransform>();
    Place({0, 0}, rect ? rect->Size() * 0.5f : Vec2{});
}

void Joystick::Follow(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    auto* rect = GetComponent<RectTransform>();
    Vec2 local;
    if (!rect || !rect->ScreenToLocalPoint(data.position, local)) return;
    const Vec2 half = rect->Size() * 0.5f;
    // An empty rectangle would make the division below divide by zero.
    if (half.x <= 0 || half.y <= 0) return;
    // In a rectangle of 200 by 100, the local point (150, 50) gives (0.5, 0).
    Vec2 d{(local.x - half.x) / half.x, (local.y - half.y) / half.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 1) d = d * (1 / length);
    // Compares the length from before the clamp, so it still holds for directions shortened to 1.
    if (length < deadZone) d = {0, 0};
    Place(d, half);
}

void Joystick::Place(Vec2 direction, Vec2 halfSize) {
    direction_ = direction;
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(
            {direction.x * halfSize.x * handleRange, direction.y * halfSize.y * handleRange});
}

}  // namespace Platform
