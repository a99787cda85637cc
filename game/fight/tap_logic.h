#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

class Menu;

/// The drag surface of the fight: tilts the player's fighter half a degree per pixel dragged
/// and, on level 1, starts the fight once the player has dragged both ways in one drag.
class TapLogic : public Platform::Component,
                 public Platform::IBeginDragHandler,
                 public Platform::IDragHandler,
                 public Platform::IEndDragHandler {
public:
    /// The player's fighter.
    Platform::Handle<Platform::SceneObject> playerTransform;
    /// State: a drag is in progress.
    bool isRotate = false;
    /// State: the fighter's world Euler x and the pointer's screen x when the drag began.
    float startPlayer = 0;
    float startcamera = 0;
    /// The in-fight UI panel.
    Platform::Handle<Platform::SceneObject> GUI;
    /// The level-1 onboarding board that asks for a drag both ways.
    Platform::Handle<Platform::SceneObject> board;
    Platform::Handle<Menu> menu;
    /// State: a leftward / rightward movement was seen in this drag.
    bool le = false;
    bool ri = false;

    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;

protected:
    void FixedUpdate() override;
};
