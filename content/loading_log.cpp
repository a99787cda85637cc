/*
 * Turns the start-up and scene-load events of the messenger into info lines stamped with the
 * engine's time. Awake subscribes one handler per event, and the handlers word their message and
 * hand it to Write. The end of the uncover animation comes by another way: the loading scene binds
 * OnUncovered to an animator event. The one piece of state is the last scene progress, reset when
 * a load starts and compared at each report, so that an unchanged value adds no line.
 */
#include "content/loading_log.h"

#include <cstdio>
#include <string>

#include "framework/app/application_manager.h"
#include "framework/catalogues/system_events.h"
#include "framework/core/number_format.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using Vorn::Messenger;
using Vorn::SystemEvents;

void LoadingLog::Awake() {
    Messenger<>::AddListener<&LoadingLog::OnAwakeLoading>(SystemEvents::AWAKE_LOADING, this);
    Messenger<float>::AddListener<&LoadingLog::OnInitProgress>(
        SystemEvents::FLOAT_INIT_LOADING_PROGRESS, this);
    Messenger<>::AddListener<&LoadingLog::OnAwakeLoadingComplete>(
        SystemEvents::AWAKE_LOADING_COMPLETE, this);
    Messenger<>::AddListener<&LoadingLog::OnSceneLoadingStarted>(
        SystemEvents::SCENE_LOADING_STARTED, this);
    Messenger<float>::AddListener<&LoadingLog::OnSceneProgress>(SystemEvents::FLOAT_SCENE_LOADING,
                                                                this);
    Messenger<>::AddListener<&LoadingLog::OnSceneLoadingCompleted>(
        SystemEvents::SCENE_LOADING_COMPLETED, this);
}

// Mirrors Awake: an event added there has to be removed here with the same payload type, handler
// and name.
void LoadingLog::OnDestroy() {
    Messenger<>::RemoveListener<&LoadingLog::OnAwakeLoading>(SystemEvents::AWAKE_LOADING, this);
    Messenger<float>::RemoveListener<&LoadingLog::OnInitProgress>(
        SystemEvents::FLOAT_INIT_LOADING_PROGRESS, this);
    Messenger<>::RemoveListener<&LoadingLog::OnAwakeLoadingComplete>(
        SystemEvents::AWAKE_LOADING_COMPLETE, this);
    Messenger<>::RemoveListener<&LoadingLog::OnSceneLoadingStarted>(
        SystemEvents::SCENE_LOADING_STARTED, this);
    Messenger<float>::RemoveListener<&LoadingLog::OnSceneProgress>(
        SystemEvents::FLOAT_SCENE_LOADING, this);
    Messenger<>::RemoveListener<&LoadingLog::OnSceneLoadingCompleted>(
        SystemEvents::SCENE_LOADING_COMPLETED, this);
}

void LoadingLog::Write(const std::string& what) const {
    char time[32];
    std::snprintf(time, sizeof time, "t=%.2f s ", GetTime().TimeSinceStart());
    Platform::Log::Info("loading: " + std::string(time) + what);
}

void LoadingLog::OnAwakeLoading() {
    Write("starting the managers");
}

// Progress is a share from 0 to 1, shown as a whole percentage: one manager ready out of two
// arrives as 0.5.
void LoadingLog::OnInitProgress(float progress) {
    Write("managers " + Vorn::FormatNumber(progress, "P0") + " ready");
}

void LoadingLog::OnAwakeLoadingComplete() {
    Write("managers ready");
}

void LoadingLog::OnSceneLoadingStarted() {
    // Below every real progress, so the first report of a load counts as a change even when it is
    // 0.
    lastSceneProgress_ = -1;
}

void LoadingLog::OnSceneProgress(float progress) {
    // Reported every 0.2 s; only changes are worth a line.
    if (progress == lastSceneProgress_) return;
    if (lastSceneProgress_ < 0) {
        // The first report follows the start at once, when the load is known.
        const Vorn::ApplicationManager* manager = Vorn::ApplicationManager::Instance().Get();
        // The manager announces a start before it stores the load, so the name can only be taken
        // from the first report on. Without a manager or a load the name line is left out and the
        // progress is still written.
        if (manager && manager->SceneLoading())
            Write("loading scene '" + manager->SceneLoading()->SceneName() + "'");
    }
    lastSceneProgress_ = progress;
    Write("scene " + Vorn::FormatNumber(progress, "P0") + " loaded");
}

void LoadingLog::OnSceneLoadingCompleted() {
    Write("scene '" + GetEngine().GetScenes().ActiveName() + "' active");
}

void LoadingLog::OnUncovered() {
    Write("loading screen uncovered");
}
