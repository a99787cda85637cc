#pragma once

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

/// An on-screen joystick in a fixed place: pressing or dragging with the primary button inside
/// its rectangle moves the knob towards the pointer and reports the direction from the centre,
/// each axis a fraction of the half size, as a vector of length at most 1 (so in [-1, 1]²).
/// Releasing returns the knob to the centre and the direction to zero. The joystick's object
/// needs a graphic to be hit; the knob is a child widget anchored at its centre.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    /// The knob; optional.
    Handle<RectTransform> handle;
    /// How far the knob travels, as a fraction of the half size.
    float handleRange = 1;
    /// Directions shorter than this read as zero.
    float deadZone = 0;

    Vec2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    void Follow(const PointerEventData& data);
    void Place(Vec2 direction, Vec2 halfSize);

    Vec2 direction_;
};

}  // namespace Platform
