#include "content/build_list.h"

#include "content/game_scene/game_scene.h"
#include "content/loading_scene.h"

void RegisterBuildList(Platform::Engine& engine) {
    LoadingSceneSettings loading;
    loading.nextScene = std::string(kGameSceneName);
    RegisterLoadingScene(engine, loading);
    RegisterGameScene(engine);
}
