/*
 * Builds the camera demo from parts that are joined by handles, a tag and a name. DemoOrbiter
 * moves the runners and the scout; the runners go to the camera rig as its targets, while the
 * scout reaches the screen pointer through a trigger zone, which picks it by tag and layer and
 * finds the pointer by name. CameraDemoReport only reads the outcome and logs it. Registration
 * hands the engine the build function, and everything else happens when that function is called.
 */
#include "content/camera_demo_scene.h"

#include <cstdio>
#include <string>

#include "content/demo_orbiter.h"
#include "framework/camera/camera_controller.h"
#include "framework/camera/camera_controller_manual_activator.h"
#include "framework/camera/rotator.h"
#include "framework/camera/target_pointer.h"
#include "framework/camera/target_pointer_setter_zone_observer.h"
#include "framework/components/simple_zone_observer.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

namespace {

// The values of the scene, in one place.
constexpr float kFieldOfView = 60;
constexpr const char* kScoutTag = "Scout";
// Set on both the zone's feeder and the pointer; the two must stay equal for the feeder to find
// its pointer.
constexpr const char* kPointerName = "Scout";
constexpr float kArrowSize = 100;
constexpr float kArrowEdgeGap = 20;
constexpr float kArrowSpeed = 1500;  // pixels per second
constexpr float kScoutReach = 45;    // far beyond the view's half-width of about 13 to 20

// Settings copied into a DemoOrbiter: half-axes along x and z, speed in degrees per second and the
// starting angle in degrees.
struct RunnerPath {
    const char* name;
    Vec3 centre;
    Vec2 radius;
    float speed;
    float phase;
};
// A negative speed runs the ellipse the other way round. Runner B starts at 90 degrees, where the
// cosine is 0 and the sine 1, so at (6, 0, 2 + 9) = (6, 0, 11). Runner C swings widest, from x =
// -26 to 26.
constexpr RunnerPath kRunners[] = {
    {"Runner A", {-6, 0, 0}, {8, 5}, 40, 0},
    {"Runner B", {6, 0, 2}, {6, 9}, -55, 90},
    {"Runner C", {0, 0, -4}, {26, 4}, 30, 200},
};

/// Logs once a second where the rig is and whether the arrow shows.
class CameraDemoReport : public Component {
public:
    // Filled in by Build once the objects exist. Report stays silent while one of the three is
    // unset.
    Handle<SceneObject> rig;
    Handle<SceneObject> arrow;
    Handle<Vorn::TargetPointer> pointer;

    CameraDemoReport() { BindOperation("Report", &CameraDemoReport::Report); }
    // A copy constructor does not run the default constructor's body, so the operation is bound
    // again here, to the copy's own method.
    CameraDemoReport(const CameraDemoReport& other)
        : Component(other), rig(other.rig), arrow(other.arrow), pointer(other.pointer) {
        BindOperation("Report", &CameraDemoReport::Report);
    }

protected:
    // Schedules by name, so the string must match the one bound in the constructors. The first
    // line comes after one second.
    void Start() override { InvokeRepeating("Report", 1.0, 1.0); }

private:
    void Report() {
        if (!rig || !arrow || !pointer) return;
        const Vec3 at = rig->GetTransform().Position();
        char line[200];
        // The arrow's own active flag tells the two cases apart; the pointer's position and angle
        // are worth logging only while it shows.
        if (arrow->ActiveSelf()) {
            const Vec2 px = pointer->rectTransform->Position();
            std::snprintf(line, sizeof line,
                          "camera demo: rig at (%.1f, %.1f, %.1f), arrow at (%.0f, %.0f) "
                          "turned %.0f degrees",
                          at.x, at.y, at.z, px.x, px.y, pointer->angle);
        } else {
            std::snprintf(line, sizeof line, "camera demo: rig at (%.1f, %.1f, %.1f), arrow hidden",
                          at.x, at.y, at.z);
        }
        Log::Info(line);
    }
};

// Makes a body with a sphere of radius 0.5 but no movement; the caller adds the DemoOrbiter that
// drives it.
SceneObject& Marker(Engine& e, const std::string& name) {
    SceneObject& o = e.CreateObject(name);
    // A kinematic body, so that trigger zones see it; it is moved through the scene graph.
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    o.AddComponent<SphereCollider>().radius = 0.5f;
    return o;
}

// Objects are made before whatever refers to them: the runners before the target list, the scout
// before the zone that reads its layer, and the rig, arrow and pointer before the report.
void Build(Engine& e) {
    // Runners the camera frames.
    std::vector<Handle<SceneObject>> runners;
    for (const RunnerPath& path : kRunners) {
        SceneObject& runner = Marker(e, path.name);
        DemoOrbiter& orbit = runner.AddComponent<DemoOrbiter>();
        orbit.centre = path.centre;
        orbit.radius = path.radius;
        orbit.speed = path.speed;
        orbit.phase = path.phase;
        runners.emplace_back(runner);
    }

    // The rig, its downward camera and the runners handed to it at start.
    SceneObject& rig = e.CreateObject("Camera Rig");
    rig.AddComponent<Vorn::CameraController>();
    auto& activator = rig.AddComponent<Vorn::CameraControllerManualActivator>();
    activator.isActivateCameraOnStart = true;
    activator.targets = runners;
    // As a child of the rig the camera travels with it and keeps its own fixed tilt.
    SceneObject& view = e.CreateObject("Main Camera", &rig);
    view.SetTag(Camera::kMainCameraTag);
    view.GetTransform().SetLocalEulerAngles({90, 0, 0});
    view.AddComponent<Camera>().fieldOfView = kFieldOfView;

    // The scout flies far out along x and back; it is not framed.
    SceneObject& scout = Marker(e, "Scout");
    scout.SetTag(kScoutTag);
    DemoOrbiter& flight = scout.AddComponent<DemoOrbiter>();
    // Starting at 90 degrees puts the scout level with its centre in x. At 24 degrees per second
    // it is 45 out after 3.75 s, and a full lap takes 15 s.
    flight.radius = {kScoutReach, 6};
    flight.speed = 24;
    flight.phase = 90;

    // A zone over the whole field feeds the scout to the pointer.
    SceneObject& zone = e.CreateObject("Scout Zone");
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    // A width of 200 reaches 100 to either side, well past the scout's 45, so the scout stays
    // inside for its whole lap.
    box.size = {200, 20, 200};
    box.isTrigger = true;
    auto& observer = zone.AddComponent<Vorn::SimpleZoneObserver>();
    observer.targetTags = {kScoutTag};
    // The observer takes a bit mask while Layer() gives an index, hence the shift: layer 3 becomes
    // 8.
    observer.targetLayer = 1 << scout.Layer();
    auto& feeder = zone.AddComponent<Vorn::TargetPointerSetterZoneObserver>();
    feeder.targetPointerName = kPointerName;
    feeder.updateDelay = 0.5f;

    // The pointer: a rectangle on the screen canvas, its arrow shown only when needed.
    SceneObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    SceneObject& pointerObject = e.CreateObject("Scout Pointer", &canvas);
    RequireRectTransform(pointerObject).SetSize({kArrowSize, kArrowSize});
    // The arrow is a child of the pointer's object, so it can be hidden while the object that
    // carries the TargetPointer stays active.
    SceneObject& arrow = e.CreateObject("Arrow", &pointerObject);
    RequireRectTransform(arrow).SetSize({kArrowSize, kArrowSize});
    arrow.AddComponent<Image>().sprite = "arrow";
    arrow.SetActive(false);
    auto& pointer = pointerObject.AddComponent<Vorn::TargetPointer>();
    pointer.pointerGO = pointerObject;
    pointer.arrowImage = arrow;
    pointer.displacementFromEdge = kArrowEdgeGap;
    pointer.pointerAnimationType = Vorn::PointerAnimationType::moveTowards;
    pointer.animationMoveSpeed = kArrowSpeed;
    pointer.pointerName = kPointerName;

    // A beacon that spins in the middle of the field.
    SceneObject& beacon = e.CreateObject("Beacon");
    Rigidbody& beaconBody = beacon.AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the beacon stays in place and turns only by its Rotator.
    beaconBody.isKinematic = true;
    beaconBody.useGravity = false;
    beacon.AddComponent<BoxCollider>().size = {1, 4, 1};
    beacon.AddComponent<Vorn::Rotator>().rotateSpeed = 90;

    auto& report = e.CreateObject("Camera Demo Report").AddComponent<CameraDemoReport>();
    report.rig = rig;
    report.arrow = arrow;
    report.pointer = pointer;
}

}  // namespace

// Build is passed on here, not called. The name needs an explicit std::string because a
// string_view does not convert to one by itself.
void RegisterCameraDemoScene(Engine& engine) {
    engine.GetScenes().Register(std::string(kCameraDemoSceneName), Build);
}
