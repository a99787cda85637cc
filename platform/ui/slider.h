#pragma once

#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Platform {

/// A horizontal slider: a value kept inside [minimum, maximum], filling from left to right.
/// Pressing or dragging with the primary button over its rectangle sets the value under the
/// pointer. Every change of the value, by the pointer or by code, calls `onValueChanged` with
/// the new value; setting the value it already has calls nothing.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    UiEvent<float> onValueChanged;

    float Value() const { return value_; }
    /// Clamps into the range (and rounds to a whole number when asked to), then notifies.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return min_; }
    /// Changing a bound clamps the value into the new range (notifying if it moved). When the
    /// maximum lies below the minimum the value rests at the minimum.
    void SetMinValue(float value);
    float MaxValue() const { return max_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    /// Whole numbers only: values are rounded to the nearest whole number.
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& data);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace Platform
