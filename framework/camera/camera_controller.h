#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A top-down camera rig that keeps a group of targets in view. Every physics step, once
/// activated, it heads for the centre of the active targets, rises with their spread, keeps the
/// view inside the world rectangle [minXCoord, maxXCoord] x [minZCoord, maxZCoord] and, when
/// asked, pushes targets that leave the view back inside it.
///
/// The rig is this object; the camera is the rig itself or one of its children, looking down
/// on the ground plane (world y = 0), so the rig's height is the camera's distance to it.
/// Targets are the objects whose placement is framed; destroyed ones count as inactive.
class CameraController : public Platform::Component {
public:
    /// Smoothing time of the rig's movement, seconds.
    float dampTime = 0.3f;
    /// Height added to the spread-based height.
    float screenEdgeBuffer = 4;
    float minHeight = 40;
    float maxHeight = 60;
    /// Whether targets that leave the view are put back inside it.
    bool isNeedToClampTargets = false;
    /// Height per unit of spread.
    float heightMultiplyer = 2;
    /// Margin kept between a pushed-back target and the view's edge.
    float clampTargetBuffer = 4;
    /// Nothing happens until it is set; it stays set.
    bool isCameraActivated = false;
    /// The world rectangle (x and z) the view stays inside.
    float minXCoord = -50;
    float maxXCoord = 50;
    float minZCoord = -50;
    float maxZCoord = 50;
    /// The last half-width and half-depth of the view on the ground.
    float xLength = 0;
    float yLength = 0;
    /// The last limited target x and z of the rig.
    float xCoord = 0;
    float zCoord = 0;
    /// The objects to frame.
    std::vector<Platform::Handle<Platform::SceneObject>> targets;
    /// The last spread: the largest distance of an active target from the centre.
    float distanceFromCenter = 0;
    /// The last height the rig heads for.
    float height = 0;
    /// The camera of the view geometry: the first on the rig or its children, taken at start.
    Platform::Handle<Platform::Camera> _camera;
    /// Velocity state of the smoothing.
    Platform::Vec3 moveVelocity;
    /// Where the rig is heading.
    Platform::Vec3 desiredPosition;
    /// Centre of the active targets, y = 0.
    Platform::Vec3 averagePos;

    /// Stores `newTargets` and activates the rig.
    void SetTargetsAndActivate(std::vector<Platform::Handle<Platform::SceneObject>> newTargets);
    /// Places the rig at once over the targets' centre. The height step has not run, so the rig
    /// lands on the ground plane; the next activated step lifts it.
    void SetStartPositionAndSize();
    /// Limits desiredPosition's x and z so that the view, measured at the rig's current
    /// height, stays inside the world rectangle; keeps them in xCoord and zCoord.
    void LimitPosition();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    /// Whether the target takes part: alive and its own active flag set.
    static bool IsActiveTarget(const Platform::Handle<Platform::SceneObject>& target);
    void FindAveragePosition();
    void Zoom();
    void ClampTargetPos();
    void Move();
};

}  // namespace Vorn
