/*
 * Stores a builder under the scene's name; the markers are created only when it runs.
 */
#include "content/demo_scene.h"

#include <string>

#include "content/demo_bouncer.h"

void RegisterDemoScene(Platform::Engine& engine) {
    // Captures nothing, so the builder can run after this call returns.
    engine.GetScenes().Register(std::string(kDemoSceneName), [](Platform::Engine& e) {
        e.CreateObject("Marker A").AddComponent<DemoBouncer>();
        Platform::SceneObject& b = e.CreateObject("Marker B");
        b.GetTransform().SetPosition({0, 2, 0});
        b.AddComponent<DemoBouncer>();
    });
}
