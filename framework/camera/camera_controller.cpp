/*
 * Moves a camera rig so that a group of targets stays in view. Each physics step builds one
 * desired position in stages: the targets' centre gives x and z, their spread gives the height,
 * and the world limits then correct x and z. The order matters, because each stage reads or
 * overwrites what the one before left in the shared fields. Only the last stage moves the rig,
 * smoothly, so the view geometry is measured from where the rig stands before that move.
 */
#include "framework/camera/camera_controller.h"

#include <cmath>
#include <utility>

#include "framework/camera/view_steps.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"

namespace Vorn {

using Platform::Vec3;

void CameraController::SetTargetsAndActivate(
    std::vector<Platform::Handle<Platform::SceneObject>> newTargets) {
    targets = std::move(newTargets);
    isCameraActivated = true;
}

void CameraController::SetStartPositionAndSize() {
    FindAveragePosition();
    GetTransform().SetPosition(desiredPosition);
}

void CameraController::Start() {
    _camera = GetComponentInChildren<Platform::Camera>();
    if (!_camera)
        Platform::Log::Error("CameraController on " + Name() +
                             " has no camera on its rig or below it; the view is not limited");
}

void CameraController::FixedUpdate() {
    if (!isCameraActivated) return;
    // With nothing drawn and no pointer reading the view, the rig's place matters to nobody;
    // pushing targets back into the view moves bodies, so clamping keeps the rig going.
    if (!isNeedToClampTargets && !GetEngine().System<Platform::Screen>().ViewWanted()) return;
    FindAveragePosition();
    Zoom();
    LimitPosition();
    if (isNeedToClampTargets) ClampTargetPos();
    Move();
}

bool CameraController::IsActiveTarget(const Platform::Handle<Platform::SceneObject>& target) {
    // The alive test must come first, since a destroyed target cannot be asked for its flag.
    return target.IsAlive() && target->ActiveSelf();
}

void CameraController::FindAveragePosition() {
    averagePos = Vec3::Zero();
    int count = 0;
    for (const auto& target : targets) {
        if (!IsActiveTarget(target)) continue;
        averagePos += target->GetTransform().Position();
        ++count;
    }
    // With no active target the centre stays at the world origin, so an activated rig heads there.
    if (count > 0) averagePos = averagePos / static_cast<float>(count);
    averagePos.y = 0;
    desiredPosition = {averagePos.x, 0, averagePos.z};
}

void CameraController::Zoom() {
    distanceFromCenter = 0;
    for (const auto& target : targets) {
        if (!IsActiveTarget(target)) continue;
        // The centre lies at y = 0, so a target's own height adds to the spread: one lone target
        // at height 4 gives 4, not 0.
        float d = Vec3::Distance(target->GetTransform().Position(), averagePos);
        if (d >= distanceFromCenter) distanceFromCenter = d;
    }
    // With the default values, a spread of 20 gives 4 + 20 * 2 = 44, while a spread of 30 gives 64
    // and is held to 60.
    height = ClampLowFirst(screenEdgeBuffer + distanceFromCenter * heightMultiplyer, minHeight,
                           maxHeight);
    desiredPosition.y = height;
}

void CameraController::LimitPosition() {
    if (!_camera) return;
    const float y = GetTransform().Position().y;
    // Half the view's depth on the ground is height times the tangent of half the field of view.
    // At height 40 and 60 degrees that is about 23.1, so with the default limits z stays within
    // about -26.9 to 26.9.
    yLength = y * std::tan(_camera->fieldOfView * 0.5f * Platform::Mathf::Deg2Rad);
    xLength = yLength * _camera->Aspect();
    desiredPosition.x = ClampLowFirst(desiredPosition.x, minXCoord + xLength, maxXCoord - xLength);
    desiredPosition.z = ClampLowFirst(desiredPosition.z, minZCoord + yLength, maxZCoord - yLength);
    xCoord = desiredPosition.x;
    zCoord = desiredPosition.z;
}

void CameraController::ClampTargetPos() {
    if (!_camera) return;
    const float y = GetTransform().Position().y;
    const Platform::Vec2 screen = GetEngine().System<Platform::Screen>().Size();
    // The depth passed is the rig's height, which puts both screen corners on the ground plane
    // under a camera that looks straight down.
    const Vec3 a = _camera->ScreenToWorldPoint({0, 0, y});
    const Vec3 b = _camera->ScreenToWorldPoint({screen.x, screen.y, y});
    for (const auto& target : targets) {
        if (!IsActiveTarget(target)) continue;
        Platform::Transform& t = target->GetTransform();
        const Vec3 p = t.Position();
        // The margin counts as outside: with the view's left edge at -41 and a buffer of 4, a
        // target at -39 is moved to -37.
        const Vec3 clamped{ClampLowFirst(p.x, a.x + clampTargetBuffer, b.x - clampTargetBuffer),
                           p.y,
                           ClampLowFirst(p.z, a.z + clampTargetBuffer, b.z - clampTargetBuffer)};
        // Only a target that left is moved, so that bodies inside the view are not teleported.
        if (clamped.x != p.x || clamped.z != p.z) t.SetPosition(clamped);
    }
}

void CameraController::Move() {
    Platform::Transform& rig = GetTransform();
    rig.SetPosition(SmoothDamp(rig.Position(), desiredPosition, moveVelocity, dampTime,
                               GetTime().FixedDeltaTime()));
}

}  // namespace Vorn
