/*
 * Keeps a slider's value in range and turns pointer positions into values. Presses and drags reach
 * Set by way of the normalized value, and changed bounds go there too, so clamping, the equality
 * test and notification happen in one place.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

float Slider::Clamped(float value) const {
    if (wholeNumbers_) value = std::round(value);
    // Not std::clamp: an inverted range would be undefined there.
    return std::max(min_, std::min(value, max_));
}

void Slider::Set(float value, bool notify) {
    float next = Clamped(value);
    if (next == value_) return;
    // Stored before the listeners run, so one that reads the value or sets it again sees the new
    // state.
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (max_ <= min_) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(min_ + (max_ - min_) * Mathf::Clamp01(fraction));
}

void Slider::SetMinValue(float value) {
    if (value == min_) return;
    min_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (value == max_) return;
    max_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    auto* rect = GetComponent<RectTransform>();
    Vec2 local;
    if (!rect || !rect->ScreenToLocalPoint(data.position, local)) return;
    float width = rect->Size().x;
    if (width <= 0) return;
    // The local point is free of turn and scale, so the unscaled width divides it; a drag to 250
    // on a width of 200 clamps to 1.
    SetNormalizedValue(local.x / width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace Platform
