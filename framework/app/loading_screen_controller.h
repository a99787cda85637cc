#pragma once

#include <cstdint>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn::UI {

/// Plays the cover ("StartLoading") and uncover ("EndLoading") states of the loading screen's
/// animator around each scene load of the application manager. The scene content broadcasts
/// START_TRANSITION_COMPLETE when the cover animation has finished. Keep it on an object that
/// survives the loads it covers (under the application manager's object).
///
///   simpleTransition      uncover as soon as the new scene is active
///   smoothTransition      uncover once the screen is covered and the new scene is active
///   activateSceneOnStartAnimationComplete
///                         a covered screen lets a held (waitForExternalEvent) load switch; the
///                         switch's completion uncovers
///
/// Both parameters false is the animator's initial state, in which the screen already covers
/// everything: a load that starts then plays no cover and counts as covered.
class LoadingScreenController : public Platform::Component {
public:
    enum class ScreenControllerMode : int32_t {
        simpleTransition = 0,
        smoothTransition = 1,
        activateSceneOnStartAnimationComplete = 2,
    };

    /// Uncovers if the screen is covered and the new scene is active.
    void TrySmoothTransition();

    bool IsStartTransitionAnimationComplete() const { return isStartTransitionAnimationComplete; }
    bool IsNewSceneActivated() const { return isNewSceneActivated; }

    ScreenControllerMode mode = ScreenControllerMode::smoothTransition;
    Platform::Handle<Platform::Animator> transitionAnimation;
    /// Seconds one transition takes: the animator's speed is divided by it on creation.
    float animationTime = 1;

    static inline const std::string startLoadingBoolName = "StartLoading";
    static inline const std::string endLoadingBoolName = "EndLoading";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoadingStarted();
    void OnSceneLoadingCompleted();
    void OnStartTransitionAnimationComplete();
    void ActivateLoadingScreenStartedAnimation();
    void ActivateLoadingScreenCompletedAnimation();

    bool isStartTransitionAnimationComplete = false;
    bool isNewSceneActivated = false;
};

}  // namespace Vorn::UI
