#pragma once

#include "platform/core/vec.h"
#include "platform/input/key_code.h"

namespace Platform {

/// What a pointer handler is told. Positions in screen pixels (origin bottom-left, y up).
/// The data is transient: do not store a reference to it.
struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // movement since the pointer's previous event (drags)
    Vec2 pressPosition;  // where the button went down (zero for enter and exit)
    PointerButton button = PointerButton::Left;
};

// Handler interfaces. Any component on a widget's object may implement them. Down, up and click
// go to the topmost widget under the pointer, or to the nearest of its parents with a handler of
// that kind; the drag events go to the nearest object with an IDragHandler. Enter and exit go to
// each object the pointer enters or leaves. Only active and enabled components are called.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// The pointer came over this object or one of its children.
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// The pointer left this object and its children (or the object stopped being hit).
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// A button went down over this object.
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The button that went down over this object was released (anywhere), or a drag that
    /// another object handles took the press over.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Down and up over this same object without a drag in between.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the drag threshold while pressed; delta is that movement's.
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Each movement of a drag, with its delta in pixels (also the one that began it).
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The button was released after a drag.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Platform
