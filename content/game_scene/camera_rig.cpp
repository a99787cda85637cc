#include "content/game_scene/camera_rig.h"

#include "content/game_scene/tuning.h"

using namespace Platform;
using namespace GameTuning;

void BuildCamera(Engine& e, SceneParts& parts) {
    SceneObject& rig = e.CreateObject("CameraRig");
    rig.GetTransform().SetPosition(kCameraPosition);
    rig.GetTransform().SetEulerAngles({kCameraPitch, 0, 0});
    SceneObject& cam = e.CreateObject("Main Camera", &rig);
    cam.SetTag(Camera::kMainCameraTag);
    parts.camera =
        &cam.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = kCameraFieldOfView; });
    parts.shaker = &cam.AddComponentWith<CameraShaker>([](CameraShaker& s) {
        s.maximumTranslation = kShakeTranslation;
        s.maximumAngle = kShakeAngle;
        s.recoverySpeed = kShakeRecovery;
        s.seed = 7;
    });
}
