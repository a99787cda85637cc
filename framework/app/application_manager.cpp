/*
 * Starts the managers found beneath it, reports how many are ready and loads the first scene
 * meanwhile, holding the switch until the last one calls back. AwakeInitialization begins this,
 * OnManagerInitialized counts the answers and InitializationComplete releases the held load or
 * starts one. Later loads take the same LoadScene path. `isSceneLoadingNow` guards it: LoadScene
 * sets it, OnSceneLoaded clears it, and a request in between is refused with an error.
 */
#include "framework/app/application_manager.h"

#include <functional>

#include "framework/app/i_manager.h"
#include "framework/catalogues/game_events.h"
#include "framework/catalogues/game_values.h"
#include "framework/catalogues/system_events.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

namespace {
constexpr MessengerMode kQuiet = MessengerMode::DONT_REQUIRE_LISTENER;
}

ApplicationManager::ApplicationManager()
    : sceneToLoadOnLoadingComplete(GameValues::mainMenuName),
      applicationState(std::string(SystemEvents::APPLICATION_STATE_IS_CHANGED)),
      currentInitializationProgress(std::string(SystemEvents::FLOAT_INIT_LOADING_PROGRESS)) {
    // Gives the method the name by which Invoke finds it in AwakeInitialization.
    BindOperation("StartLoadingAhead", &ApplicationManager::StartLoadingAhead);
}

void ApplicationManager::AwakeInitialization() {
    isSceneLoadingNow = false;
    Messenger<>::Broadcast(SystemEvents::AWAKE_LOADING, kQuiet);
    managers.clear();
    for (IManager* manager : GetComponentsInChildren<IManager>())
        managers.emplace_back(dynamic_cast<Platform::Component*>(manager));
    currentInitializationProgress.Set(0);
    // With no managers no callback would ever come, so the start-up is completed right here.
    if (managers.empty()) {
        InitializationComplete();
        return;
    }
    // A manager may answer long after this call; through the handle, an answer that comes after
    // this object is destroyed does nothing.
    Platform::Handle<ApplicationManager> self(this);
    // A copy: a manager may finish within the call, and the list is not to move meanwhile.
    const auto found = managers;
    for (const auto& component : found) {
        if (auto* manager = dynamic_cast<IManager*>(component.Get()))
            manager->ManagerInitialization([self] {
                if (self) self->OnManagerInitialized();
            });
    }
    Invoke("StartLoadingAhead", 0);
}

void ApplicationManager::OnManagerInitialized() {
    // Each manager must call back exactly once. One that stays silent keeps the start-up open, and
    // a second call would stand in for a manager that is still starting. With one of four ready
    // the progress is 0.25.
    ++initializedManagersCount;
    currentInitializationProgress.Set(static_cast<float>(initializedManagersCount) /
                                      static_cast<float>(managers.size()));
    if (initializedManagersCount == static_cast<int32_t>(managers.size())) InitializationComplete();
}

void ApplicationManager::StartLoadingAhead() {
    switch (sceneLoadingModeAfterInit) {
        case SceneLoadingModeAfterInit::loadSceneByName:
            LoadScene(sceneToLoadOnLoadingComplete, SceneLoadingMode::waitForExternalEvent);
            break;
        case SceneLoadingModeAfterInit::loadSceneWithIndex1:
            LoadScene(SceneWithIndex1(), SceneLoadingMode::waitForExternalEvent);
            break;
        case SceneLoadingModeAfterInit::dontLoadSceneAutomatically:
            break;
    }
}

void ApplicationManager::InitializationComplete() {
    currentInitializationProgress.Set(1);
    Messenger<>::Broadcast(SystemEvents::AWAKE_LOADING_COMPLETE, kQuiet);
    // A load is already under way, normally the one begun ahead, and only needs its release. In
    // the mode without automatic loading it was begun by other code, which keeps the say over when
    // it switches.
    if (isSceneLoadingNow) {
        if (sceneLoadingModeAfterInit != SceneLoadingModeAfterInit::dontLoadSceneAutomatically)
            AllowSceneActivation();
        return;
    }
    // Nothing was loaded ahead, so the load starts now and may switch as soon as it is ready.
    switch (sceneLoadingModeAfterInit) {
        case SceneLoadingModeAfterInit::loadSceneByName:
            LoadScene(sceneToLoadOnLoadingComplete, SceneLoadingMode::rapidSwitch);
            break;
        case SceneLoadingModeAfterInit::loadSceneWithIndex1:
            LoadScene(SceneWithIndex1(), SceneLoadingMode::rapidSwitch);
            break;
        case SceneLoadingModeAfterInit::dontLoadSceneAutomatically:
            break;
    }
}

void ApplicationManager::LoadScene(const std::string& sceneName,
                                   SceneLoadingMode _sceneLoadingMode) {
    if (isSceneLoadingNow) {
        Platform::Log::Error("Attempt to load several scenes");
        return;
    }
    // Started before anything is announced: a load that cannot start (the loader reports an
    // unknown scene) must not leave the manager loading for ever.
    std::shared_ptr<Platform::SceneLoad> load = GetEngine().GetScenes().LoadAsync(sceneName);
    if (!load) return;
    Messenger<>::Broadcast(SystemEvents::SCENE_LOADING_STARTED, kQuiet);
    isSceneLoadingNow = true;
    sceneLoadingMode = _sceneLoadingMode;
    sceneLoading = std::move(load);
    // Held at first in both modes, so that the completion callback and the progress routine are in
    // place before a switch can happen. A rapid switch is released at the end of this method.
    sceneLoading->SetAllowSceneActivation(false);
    Platform::Handle<ApplicationManager> self(this);
    sceneLoading->OnCompleted([self] {
        if (self) self->OnSceneLoaded();
    });
    StartRoutine(SceneLoadingProgress());
    if (_sceneLoadingMode == SceneLoadingMode::rapidSwitch)
        sceneLoading->SetAllowSceneActivation(true);
}

Platform::Routine ApplicationManager::SceneLoadingProgress() {
    for (;;) {
        // The loader holds a waiting load at 0.9 in float, which is below the double 0.9: the
        // report goes on (at 1) until the switch.
        float progress = sceneLoading->Progress();
        if (!(static_cast<double>(progress) < 0.9)) co_return;
        // Loading fills only the range up to 0.9, so dividing stretches it to a full bar: 0.45 is
        // reported as 0.5, and a load held at 0.9 as 1.
        Messenger<float>::Broadcast(SystemEvents::FLOAT_SCENE_LOADING, progress / 0.9f, kQuiet);
        co_await Platform::WaitSeconds(sceneLoadingCheckDelay);
    }
}

void ApplicationManager::OnSceneLoaded() {
    // Cleared before the broadcast, so that a listener can start the next load from within its
    // handler.
    isSceneLoadingNow = false;
    Messenger<>::Broadcast(SystemEvents::SCENE_LOADING_COMPLETED, kQuiet);
}

void ApplicationManager::AllowSceneActivation() {
    // Only a load begun in the waiting mode is held for this call; a rapid one was released when
    // it began.
    if (sceneLoadingMode != SceneLoadingMode::waitForExternalEvent) {
        Platform::Log::Error("Attempt to allow scene activation in incorrect mode");
        return;
    }
    if (sceneLoading) sceneLoading->SetAllowSceneActivation(true);
}

void ApplicationManager::RestartScene(SceneLoadingMode mode) {
    // A restart is an ordinary load of the active scene by its name, so it is refused like any
    // other while a load is running.
    LoadScene(GetCurrentSceneName(), mode);
    Messenger<>::Broadcast(GameEvents::RESTART_GAME, kQuiet);
}

void ApplicationManager::CloseApllication() {
    Platform::Log::Info("CloseApplication");
    GetEngine().Quit();
}

std::string ApplicationManager::GetCurrentSceneName() const {
    return GetEngine().GetScenes().ActiveName();
}

std::string ApplicationManager::SceneWithIndex1() const {
    return GetEngine().GetScenes().NameAt(1);
}

}  // namespace Vorn
