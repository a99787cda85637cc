#include "content/build_list.h"

#include "content/demo_scene.h"
#include "content/loading_scene.h"
#include "content/showcase_scene.h"

void RegisterBuildList(Platform::Engine& engine) {
    LoadingSceneSettings loading;
    loading.nextScene = std::string(kDemoSceneName);
    RegisterLoadingScene(engine, loading);
    RegisterDemoScene(engine);
    RegisterShowcaseScene(engine);
}
