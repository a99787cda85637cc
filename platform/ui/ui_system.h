#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine_system.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class Canvas;
class Graphic;
class SceneObject;

/// Routes the frame's pointer events to the widgets of the canvases, in the engine's input
/// phase (after the InputSystem, which it creates first so that it runs first).
///
/// A pointer event goes to the topmost graphic under the pointer that is a raycast target (the
/// last in draw order: later canvases, later siblings and children lie on top), then to the
/// nearest object from it up through its parents that handles it:
///   - down: IPointerDownHandler; up goes to the same object when the button is released;
///   - click: on release, when the nearest IPointerClickHandler under the pointer is the one
///     found at the press and no drag began;
///   - drag: the nearest IDragHandler at the press; once the pointer has moved at least the drag
///     threshold from where it went down it gets begin-drag, then a drag for every movement
///     (with its delta) and end-drag on release. Without a drag handler no drag begins and the
///     click still counts. A drag taken over by another object releases the pressed one (up);
///   - enter and exit: to each object the pointer comes over or leaves, widgets and parents.
/// Each button of the pointer is routed on its own. Events reach active and enabled components
/// only; an object destroyed or deactivated meanwhile gets nothing more.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);

    /// Pixels the pointer must move while pressed before a drag begins (10 by default).
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// The topmost raycast-target graphic under a screen point, or null.
    Graphic* Raycast(Vec2 screen) const;
    /// Every drawn graphic, back to front: root canvases by sorting order, each in tree order.
    /// Valid until the scene changes.
    std::vector<Graphic*> DrawOrder() const;
    /// Active, enabled root canvases in drawing order.
    std::vector<Canvas*> RootCanvases() const;

    /// Canvases register on creation and leave on destruction.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    void ProcessInput() override;

private:
    struct Press {
        Handle<SceneObject> press;  // got the down, gets the up
        Handle<SceneObject> click;  // the click handler found at the press
        Handle<SceneObject> drag;   // the drag handler found at the press
        Vec2 pressPosition;
        bool pressed = false;
        bool dragging = false;
    };

    SceneObject* HitObject(Vec2 screen) const;
    void ListRootCanvases(std::vector<Canvas*>& roots) const;
    void Move(Vec2 position);
    void Down(PointerButton button, Vec2 position);
    void Up(PointerButton button, Vec2 position);
    void UpdateHover(Vec2 position);

    Engine& engine_;
    InputSystem& input_;
    std::vector<Canvas*> canvases_;  // in registration order
    uint64_t registry_ = 0;          // rises as canvases come and go
    std::array<Press, static_cast<size_t>(PointerButton::Count)> presses_;
    std::vector<Handle<SceneObject>> hovered_;  // the hit object, then its parents
    std::vector<Handle<SceneObject>> hoverBefore_, hoverScratch_;  // kept for their room
    Vec2 last_;
    bool hasLast_ = false;
    // What the last hover test saw: the pointer, the layout version and the screen.
    bool hoverKnown_ = false;
    Vec2 hoverPosition_;
    uint64_t hoverLayout_ = 0;
    Vec2 hoverScreen_;
    mutable std::vector<Canvas*> rootsScratch_;
    float dragThreshold_ = 10;
};

}  // namespace Platform
