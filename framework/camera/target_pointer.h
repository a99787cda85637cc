#pragma once

#include <string>

#include "framework/camera/pointer_animation_type.h"
#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace Vorn {

/// An arrow at the edge of the screen that points towards a target outside the main camera's
/// view; hidden while the target is on screen or there is none (a destroyed target is none).
///
/// Pointers are addressed by name: broadcasting a `Platform::Transform*` (null for none) through
/// Messenger<Platform::Transform*> under TRANSFORM_SET_TARGET_TO_POINTER_ + pointerName sets the
/// target. The pointer listens from its creation, under the name it had then, until it is
/// destroyed.
class TargetPointer : public Platform::Component {
public:
    /// The event-name prefix; the pointer's name follows it.
    static constexpr const char* TRANSFORM_SET_TARGET_TO_POINTER_ =
        "TRANSFORM_SET_TARGET_TO_POINTER_";

    /// The pointer; its first UI rectangle (on itself or a child) moves and turns.
    Platform::Handle<Platform::SceneObject> pointerGO;
    /// The arrow's image, activated and deactivated to show and hide the arrow.
    Platform::Handle<Platform::SceneObject> arrowImage;
    /// The object pointed at, or none.
    Platform::Handle<Platform::SceneObject> target;
    /// Pixels kept between the arrow and the screen edge.
    float displacementFromEdge = 0;
    PointerAnimationType pointerAnimationType = PointerAnimationType::none;
    /// Speed of the moveTowards animation, pixels per second.
    float animationMoveSpeed = 1;
    /// The name under which the pointer listens.
    std::string pointerName = "Default";
    /// Whether the arrow was needed in the last frame with a target.
    bool isNeedDisplayPointer = false;
    /// The last arrow angle, degrees counter-clockwise on screen.
    float angle = 0;
    /// The scene's main camera, taken on creation.
    Platform::Handle<Platform::Camera> camera;
    /// The target's screen point in pixels (z = 0), clamped once the arrow is needed.
    Platform::Vec3 targetOnScreen;
    /// The pointer's UI rectangle, taken on creation.
    Platform::Handle<Platform::RectTransform> rectTransform;
    /// Where the arrow should be, screen pixels; kept while the arrow is not needed.
    Platform::Vec3 desiredPosition;

    /// The event name this pointer listens to: the prefix followed by `name`.
    static std::string EventName(const std::string& name);

    /// Points at `newTarget`'s object from the next frame; null for none.
    void SetTarget(Platform::Transform* newTarget);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void DirectArrow();
    void MoveToDesiredPosition();
    void SetArrowVisible(bool visible);

    // The name registered on creation, so that destruction removes that listener.
    std::string listenedName_;
    /// Whether this pointer holds the screen's view (from its creation hook on); a copy holds
    /// nothing until its own creation hook runs.
    struct ViewHold {
        bool held = false;
        ViewHold() = default;
        ViewHold(const ViewHold&) {}
        ViewHold& operator=(const ViewHold&) { return *this; }
    } holdsView_;
};

}  // namespace Vorn
