#include "framework/singletons/main_manager.h"

#include "platform/scene/engine.h"

namespace Vorn {

Platform::Handle<MainManager> MainManager::instance;

void MainManager::Awake() {
    // The is-alive test: a destroyed copy no longer counts.
    if (instance.IsAlive()) {
        GetEngine().DestroyImmediate(GetObject());
        return;
    }
    instance = Platform::Handle<MainManager>(this);
    GetEngine().DontDestroyOnLoad(GetObject());
}

}  // namespace Vorn
