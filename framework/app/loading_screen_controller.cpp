/*
 * Turns scene load broadcasts into two animator flags, one that covers the screen and one that
 * uncovers it. The start of a load requests the cover. The end of the cover animation and the
 * completion of the load can arrive in either order, so each handler records its own event and
 * uncovering waits for both where the mode asks for it. In the mode that holds a load, the end of
 * the cover also lets the application manager switch scenes.
 */
#include "framework/app/loading_screen_controller.h"

#include "framework/app/application_manager.h"
#include "framework/catalogues/system_events.h"
#include "framework/catalogues/ui_events.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"

namespace Vorn::UI {

void LoadingScreenController::Awake() {
    Messenger<>::AddListener<&LoadingScreenController::OnSceneLoadingStarted>(
        SystemEvents::SCENE_LOADING_STARTED, this);
    Messenger<>::AddListener<&LoadingScreenController::OnSceneLoadingCompleted>(
        SystemEvents::SCENE_LOADING_COMPLETED, this);
    Messenger<>::AddListener<&LoadingScreenController::OnStartTransitionAnimationComplete>(
        UIEvents::START_TRANSITION_COMPLETE, this);
    if (!transitionAnimation) {
        Platform::Log::Error("LoadingScreenController on " + Name() +
                             " has no animator to play its transitions");
        return;
    }
    // Dividing makes animationTime a duration: a one-second clip at speed 1 with animationTime 2
    // plays at 0.5 and takes two seconds.
    transitionAnimation->SetSpeed(transitionAnimation->Speed() / animationTime);
}

void LoadingScreenController::OnDestroy() {
    Messenger<>::RemoveListener<&LoadingScreenController::OnSceneLoadingStarted>(
        SystemEvents::SCENE_LOADING_STARTED, this);
    Messenger<>::RemoveListener<&LoadingScreenController::OnSceneLoadingCompleted>(
        SystemEvents::SCENE_LOADING_COMPLETED, this);
    Messenger<>::RemoveListener<&LoadingScreenController::OnStartTransitionAnimationComplete>(
        UIEvents::START_TRANSITION_COMPLETE, this);
}

void LoadingScreenController::ActivateLoadingScreenStartedAnimation() {
    if (!transitionAnimation) return;
    transitionAnimation->SetBool(startLoadingBoolName, true);
    transitionAnimation->SetBool(endLoadingBoolName, false);
}

void LoadingScreenController::ActivateLoadingScreenCompletedAnimation() {
    if (!transitionAnimation) return;
    transitionAnimation->SetBool(startLoadingBoolName, false);
    transitionAnimation->SetBool(endLoadingBoolName, true);
}

void LoadingScreenController::OnSceneLoadingStarted() {
    // Cleared at the start, so that a cover finishing during this load does not uncover because of
    // the previous load's completion.
    isNewSceneActivated = false;
    bool covering = transitionAnimation && transitionAnimation->GetBool(startLoadingBoolName);
    bool uncovering = transitionAnimation && transitionAnimation->GetBool(endLoadingBoolName);
    // The two animation methods write opposite values, so equal flags mean that neither has run
    // yet. Without an animator both read false and the load counts as covered too.
    if (covering != uncovering) {
        isStartTransitionAnimationComplete = false;
        ActivateLoadingScreenStartedAnimation();
    } else {
        // The initial state: the screen covers everything already.
        isStartTransitionAnimationComplete = true;
    }
}

void LoadingScreenController::OnSceneLoadingCompleted() {
    isNewSceneActivated = true;
    // In smoothTransition, a load that completes before the cover has finished leaves the
    // uncovering to OnStartTransitionAnimationComplete; the other modes uncover here.
    if (mode != ScreenControllerMode::smoothTransition || isStartTransitionAnimationComplete)
        ActivateLoadingScreenCompletedAnimation();
}

void LoadingScreenController::OnStartTransitionAnimationComplete() {
    isStartTransitionAnimationComplete = true;
    switch (mode) {
        case ScreenControllerMode::activateSceneOnStartAnimationComplete:
            if (ApplicationManager* manager = ApplicationManager::Instance().Get())
                manager->AllowSceneActivation();
            break;
        case ScreenControllerMode::smoothTransition:
            if (isNewSceneActivated) ActivateLoadingScreenCompletedAnimation();
            break;
        case ScreenControllerMode::simpleTransition:
            break;
    }
}

void LoadingScreenController::TrySmoothTransition() {
    if (isStartTransitionAnimationComplete && isNewSceneActivated)
        ActivateLoadingScreenCompletedAnimation();
}

}  // namespace Vorn::UI
