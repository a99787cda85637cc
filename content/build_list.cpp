#include "content/build_list.h"

#include "content/camera_demo_scene.h"
#include "content/components_demo.h"
#include "content/demo_scene.h"
#include "content/game_scene/game_scene.h"
#include "content/game_style.h"
#include "content/loading_scene.h"
#include "content/showcase_scene.h"

void RegisterBuildList(Platform::Engine& engine) {
    GameStyle::Apply(engine);
    LoadingSceneSettings loading;
    loading.nextScene = std::string(kGameSceneName);
    // The stand-in for a slow manager keeps the loading screen up for a moment, not for long:
    // the menu is to be on screen within a second of the start.
    loading.managerStartSeconds = 0.3f;
    loading.title = "TRAMPOLINE\nFIGHTERS";
    loading.titleColor = {1.0f, 0.84f, 0.2f, 1};
    RegisterLoadingScene(engine, loading);
    RegisterDemoScene(engine);
    RegisterCameraDemoScene(engine);
    engine.GetScenes().Register(std::string(kComponentsDemoSceneName), BuildComponentsDemoScene);
    RegisterShowcaseScene(engine);
    RegisterGameScene(engine);
}
