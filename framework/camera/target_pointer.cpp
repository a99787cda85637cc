/*
 * Shows an arrow at the screen edge that points towards a target outside the view. The target
 * arrives by a message whose name is built from the pointer's own name, so several pointers can be
 * addressed separately. Each late update projects the target to the screen, hides the arrow if it
 * falls inside, and otherwise turns the arrow, works out its place at the edge and moves it there.
 * The component also holds the view from creation to destruction.
 */
#include "framework/camera/target_pointer.h"

#include "framework/camera/view_steps.h"
#include "framework/core/auxiliary_system.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"
#include "platform/core/quat.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"

namespace Vorn {

using Platform::Vec3;

std::string TargetPointer::EventName(const std::string& name) {
    return TRANSFORM_SET_TARGET_TO_POINTER_ + name;
}

void TargetPointer::SetTarget(Platform::Transform* newTarget) {
    // A null target clears the handle, and the next LateUpdate then hides the arrow, just as it
    // does for a destroyed target.
    target = newTarget ? Platform::Handle<Platform::SceneObject>(newTarget->GetObject()) : nullptr;
}

void TargetPointer::Awake() {
    camera = Platform::Camera::Main(GetEngine());
    if (pointerGO) rectTransform = pointerGO->GetComponentInChildren<Platform::RectTransform>(true);
    if (!camera) Platform::Log::Error("TargetPointer on " + Name() + " finds no main camera");
    if (!rectTransform)
        Platform::Log::Error("TargetPointer on " + Name() + " has no pointer with a RectTransform");
    // The built name is kept so that OnDestroy removes the listener under the same name even if
    // pointerName has changed since.
    listenedName_ = EventName(pointerName);
    Messenger<Platform::Transform*>::AddListener<&TargetPointer::SetTarget>(listenedName_, this);
    // The arrow's decision reads the camera: it must keep moving with nothing drawn.
    GetEngine().System<Platform::Screen>().HoldView();
    // Records the hold so that OnDestroy releases it only if Awake took it.
    holdsView_.held = true;
}

void TargetPointer::OnDestroy() {
    Messenger<Platform::Transform*>::RemoveListener<&TargetPointer::SetTarget>(listenedName_, this);
    if (holdsView_.held)
        if (auto* screen = GetEngine().FindSystem<Platform::Screen>()) screen->ReleaseView();
    holdsView_.held = false;
}

void TargetPointer::LateUpdate() {
    if (target.IsAlive()) {
        if (!camera || !rectTransform) return;
        DirectArrow();
        MoveToDesiredPosition();
    } else {
        SetArrowVisible(false);
    }
}

void TargetPointer::DirectArrow() {
    const Vec3 targetPosition = target->GetTransform().Position();
    targetOnScreen = camera->WorldToScreenPoint(targetPosition);
    targetOnScreen.z = 0;

    // Only the depth is ignored: a target behind the camera that projects inside counts as on
    // screen. A point on an edge is outside.
    const Platform::Vec2 screen = GetEngine().System<Platform::Screen>().Size();
    const bool inside = 0 < targetOnScreen.x && targetOnScreen.x < screen.x &&
                        0 < targetOnScreen.y && targetOnScreen.y < screen.y;
    isNeedDisplayPointer = !inside;
    if (!isNeedDisplayPointer) {
        SetArrowVisible(false);
        return;
    }

    if (arrowImage && !arrowImage->ActiveSelf()) {
        arrowImage->SetActive(true);
        // The arrow appears where the target is and slides in from there.
        rectTransform->SetPosition({targetOnScreen.x, targetOnScreen.y});
    }
    // The angle comes from the world direction on the ground plane (x and z), not from the
    // projected point.
    const Vec3 d = (targetPosition - camera->GetTransform().Position()).Normalized();
    angle = AuxiliarySystem::GetAngleFromDirection({d.x, d.z});
    rectTransform->SetLocalRotation(Platform::Quat::Euler(0, 0, angle));

    const Platform::Vec2 size = rectTransform->Size();
    // Half the arrow's size is added so that the whole arrow fits: a width of 100 and a
    // displacement of 20 give a margin of 70, so on a screen 1920 wide a target at x = 2500 puts
    // the arrow at 1850.
    const float marginX = displacementFromEdge + size.x / 2;
    const float marginY = displacementFromEdge + size.y / 2;
    targetOnScreen.x = ClampLowFirst(targetOnScreen.x, marginX, screen.x - marginX);
    targetOnScreen.y = ClampLowFirst(targetOnScreen.y, marginY, screen.y - marginY);
    desiredPosition = {targetOnScreen.x, targetOnScreen.y, 0};
}

void TargetPointer::MoveToDesiredPosition() {
    const Platform::Vec2 at = rectTransform->Position();
    Vec3 next = desiredPosition;
    // Scaling by the frame time keeps the speed independent of the frame rate: at speed 600 a
    // frame of 0.02 s moves the arrow by at most 12.
    if (pointerAnimationType == PointerAnimationType::moveTowards)
        next = MoveTowards({at.x, at.y, 0}, desiredPosition,
                           animationMoveSpeed * GetTime().DeltaTime());
    rectTransform->SetPosition({next.x, next.y});
}

void TargetPointer::SetArrowVisible(bool visible) {
    // The state is compared first, so SetActive is called only on a real change although
    // LateUpdate asks every frame.
    if (arrowImage && arrowImage->ActiveSelf() != visible) arrowImage->SetActive(visible);
}

}  // namespace Vorn
