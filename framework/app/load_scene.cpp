/*
 * Passes the configured mode on with either a restart or a named load; without a manager the call
 * is ignored.
 */
#include "framework/app/load_scene.h"

namespace Vorn {

void LoadScene::LoadSceneAM() {
    ApplicationManager* manager = ApplicationManager::Instance().Get();
    if (!manager) return;
    if (sceneName.empty())
        manager->RestartScene(sceneLoadingMode);
    else
        manager->LoadScene(sceneName, sceneLoadingMode);
}

}  // namespace Vorn
