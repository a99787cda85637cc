#pragma once

#include <string>

#include "framework/app/application_manager.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Lets scene content (a button, a callback) load a scene through the application manager.
class LoadScene : public Platform::Component {
public:
    /// Loads `sceneName`, or restarts the active scene when it is empty.
    void LoadSceneAM();

    std::string sceneName;
    ApplicationManager::SceneLoadingMode sceneLoadingMode =
        ApplicationManager::SceneLoadingMode::rapidSwitch;
};

}  // namespace Vorn
