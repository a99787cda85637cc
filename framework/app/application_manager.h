#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/singletons/singletone_base.h"
#include "framework/values/broadcasted_property.h"
#include "platform/core/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scenes.h"

namespace Vorn {

/// The persistent singleton that starts the application and performs every scene change.
///
/// Start-up (when the first copy is created): broadcasts AWAKE_LOADING, starts every IManager
/// on its object and its active descendants and reports their progress as
/// FLOAT_INIT_LOADING_PROGRESS (0, then each done manager's share, then 1), then
/// AWAKE_LOADING_COMPLETE. With `loadSceneByName` or `loadSceneWithIndex1` it also loads the
/// first scene: ahead, from the frame after creation, held until the managers are done; or,
/// when they were done during creation, at once.
///
/// A load runs in the background, one at a time: SCENE_LOADING_STARTED, FLOAT_SCENE_LOADING
/// every 0.2 s (progress / 0.9, so 1 while a finished load waits for its switch), then
/// SCENE_LOADING_COMPLETED once the new scene is active. All in DONT_REQUIRE_LISTENER mode.
class ApplicationManager : public SingletoneBase<ApplicationManager> {
public:
    enum class ApplicationState : int32_t {
        initialization = 0,
        initializationComplete = 1,
        loadSceneProcess = 2,
        newSceneLoaded = 3,
        normal = 4,
        applicationFold = 5,
        applicationQuit = 6,
    };
    enum class SceneLoadingModeAfterInit : int32_t {
        loadSceneByName = 0,
        loadSceneWithIndex1 = 1,
        dontLoadSceneAutomatically = 2,
    };
    /// `rapidSwitch` switches as soon as the scene is ready; `waitForExternalEvent` holds it
    /// ready until AllowSceneActivation.
    enum class SceneLoadingMode : int32_t { rapidSwitch = 0, waitForExternalEvent = 1 };

    ApplicationManager();

    /// Starts loading `sceneName` in place of every loaded scene. While a load runs, logs
    /// "Attempt to load several scenes" and does nothing else. An unknown scene is reported by
    /// the scene loader and starts nothing.
    void LoadScene(const std::string& sceneName, SceneLoadingMode _sceneLoadingMode);
    /// Lets a held (`waitForExternalEvent`) load switch; logs "Attempt to allow scene
    /// activation in incorrect mode" when the current load is `rapidSwitch`.
    void AllowSceneActivation();
    /// Loads the active scene again, then broadcasts RESTART_GAME (also when the load was
    /// refused).
    void RestartScene(SceneLoadingMode sceneLoadingMode);
    /// Logs "CloseApplication" and asks the application to quit.
    void CloseApllication();
    std::string GetCurrentSceneName() const;

    /// What to load at start-up; set with the scene content.
    SceneLoadingModeAfterInit sceneLoadingModeAfterInit =
        SceneLoadingModeAfterInit::dontLoadSceneAutomatically;
    /// The scene `loadSceneByName` loads.
    std::string sceneToLoadOnLoadingComplete;

    /// Never changed by the system, so never broadcast.
    BroadcastedProperty<ApplicationState> applicationState;
    /// Progress of the managers' initialisation, 0 to 1.
    BroadcastedProperty<float> currentInitializationProgress;
    /// Seconds of scaled time between two progress reports of a load.
    static inline float sceneLoadingCheckDelay = 0.2f;

    int32_t InitializedManagersCount() const { return initializedManagersCount; }
    int ManagerCount() const { return static_cast<int>(managers.size()); }
    bool IsSceneLoadingNow() const { return isSceneLoadingNow; }
    SceneLoadingMode CurrentSceneLoadingMode() const { return sceneLoadingMode; }
    /// The current or last load; null before the first.
    const std::shared_ptr<Platform::SceneLoad>& SceneLoading() const { return sceneLoading; }

protected:
    void AwakeInitialization() override;

private:
    void OnManagerInitialized();
    void InitializationComplete();
    void StartLoadingAhead();
    void OnSceneLoaded();
    /// The scene at position 1 of the build list.
    std::string SceneWithIndex1() const;
    Platform::Routine SceneLoadingProgress();

    /// The IManager components found at start-up.
    std::vector<Platform::Handle<Platform::Component>> managers;
    int32_t initializedManagersCount = 0;
    SceneLoadingMode sceneLoadingMode = SceneLoadingMode::waitForExternalEvent;
    std::shared_ptr<Platform::SceneLoad> sceneLoading;
    bool isSceneLoadingNow = false;
};

}  // namespace Vorn
