/*
 * Checks when the loading screen covers and uncovers the scene in each of its modes. Build puts
 * the controller and an animator under the application manager; a load then makes the controller
 * set the animator's two bool parameters, and Screen reads them back as one word. The tests
 * broadcast the end of the cover animation themselves, so they can place it before or after the
 * end of the load. Since the first load behaves differently from later ones, tests of the usual
 * cover run FirstLoad before the load they examine.
 */
#include "framework/app/loading_screen_controller.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "framework/catalogues/ui_events.h"
#include "platform/animation/animator.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Controller = UI::LoadingScreenController;
using ScreenMode = Controller::ScreenControllerMode;
using Mode = ApplicationManager::SceneLoadingMode;
using AfterInit = ApplicationManager::SceneLoadingModeAfterInit;

namespace {

class LoadingScreenTest : public AppFixture {
protected:
    /// An application manager with a loading screen under it, in `mode`.
    void Build(ScreenMode mode, float animationTime = 1) {
        // Start builds the scene before it returns, so the variables captured by reference are
        // still alive when the lambda runs, and all three pointers are set when Build ends. The
        // tests go on using them after "Boot" has been left, so they rely on the application
        // object outliving scene switches.
        manager =
            &Start(AfterInit::dontLoadSceneAutomatically, {}, [&](Platform::SceneObject& root) {
                Platform::SceneObject& screen = engine.CreateObject("LoadingScreen", &root);
                animator = &screen.AddComponent<Platform::Animator>();
                animator->AddBool(Controller::startLoadingBoolName);
                animator->AddBool(Controller::endLoadingBoolName);
                animator->SetSpeed(1.5f);
                controller = &screen.AddComponentWith<Controller>([&](Controller& c) {
                    c.mode = mode;
                    c.transitionAnimation = animator;
                    c.animationTime = animationTime;
                });
            });
    }
    /// "cover", "uncover" or "rest" (both parameters equal).
    std::string Screen() const {
        bool start = animator->GetBool(Controller::startLoadingBoolName);
        bool end = animator->GetBool(Controller::endLoadingBoolName);
        return start == end ? "rest" : start ? "cover" : "uncover";
    }
    // The animator here has parameters but no clip that could raise this event, so a cover counts
    // as finished exactly when a test calls this.
    void CoverFinished() { Messenger<>::Broadcast(UIEvents::START_TRANSITION_COMPLETE); }
    /// Runs the first load (Level) to its end.
    void FirstLoad() {
        manager->LoadScene("Level", Mode::rapidSwitch);
        engine.RunFrames(5);
        ASSERT_EQ(engine.GetScenes().ActiveName(), "Level");
    }

    ApplicationManager* manager = nullptr;
    Platform::Animator* animator = nullptr;
    Controller* controller = nullptr;
};

TEST_F(LoadingScreenTest, FirstLoadPlaysNoCoverAndUncoversWhenDone) {
    Build(ScreenMode::smoothTransition);
    manager->LoadScene("Level", Mode::rapidSwitch);
    EXPECT_EQ(Screen(), "rest") << "the initial state already covers the screen";
    // The first load counts as covered from the start, so the end of the load alone is enough to
    // uncover, with no CoverFinished call.
    EXPECT_TRUE(controller->IsStartTransitionAnimationComplete());
    engine.RunFrames(5);
    EXPECT_EQ(Screen(), "uncover");
}

TEST_F(LoadingScreenTest, SmoothTransitionUncoversWhenBothCoverAndLoadAreDone) {
    Build(ScreenMode::smoothTransition);
    FirstLoad();

    manager->LoadScene("MainMenu", Mode::rapidSwitch);
    EXPECT_EQ(Screen(), "cover");
    engine.RunFrames(5);
    EXPECT_TRUE(controller->IsNewSceneActivated());
    EXPECT_EQ(Screen(), "cover") << "the load finished before the cover: wait for it";
    CoverFinished();
    EXPECT_EQ(Screen(), "uncover");

    // The same two conditions in the opposite order: this time the cover ends first and the load
    // is the one waited for.
    manager->LoadScene("Level", Mode::rapidSwitch);
    CoverFinished();
    EXPECT_EQ(Screen(), "cover") << "covered, but the new scene is not active yet";
    engine.RunFrames(5);
    EXPECT_EQ(Screen(), "uncover");
}

TEST_F(LoadingScreenTest, SimpleTransitionUncoversAsSoonAsTheLoadIsDone) {
    Build(ScreenMode::simpleTransition);
    FirstLoad();
    manager->LoadScene("MainMenu", Mode::rapidSwitch);
    EXPECT_EQ(Screen(), "cover");
    engine.RunFrames(5);
    EXPECT_EQ(Screen(), "uncover") << "even while the cover still plays";
    CoverFinished();
    EXPECT_EQ(Screen(), "uncover");
}

TEST_F(LoadingScreenTest, ActivateOnCoverLetsAHeldLoadSwitchBehindTheCover) {
    Build(ScreenMode::activateSceneOnStartAnimationComplete);
    FirstLoad();
    manager->LoadScene("MainMenu", Mode::waitForExternalEvent);
    EXPECT_EQ(Screen(), "cover");
    // Two seconds, four times the 5 frames that are enough for a rapid load, so a scene that has
    // not switched is being held and is not merely slow.
    engine.RunFrames(20);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Level") << "held until covered";

    CoverFinished();
    EXPECT_EQ(Screen(), "cover");
    // The end of the cover only permits the switch; the switch itself happens in the next frame,
    // which is why the screen still read "cover" above.
    engine.RunFrame();
    EXPECT_EQ(engine.GetScenes().ActiveName(), "MainMenu");
    EXPECT_EQ(Screen(), "uncover") << "the switch's completion uncovers";
}

TEST_F(LoadingScreenTest, ActivateOnCoverWithARapidLoadReportsTheWrongMode) {
    Build(ScreenMode::activateSceneOnStartAnimationComplete);
    FirstLoad();
    manager->LoadScene("MainMenu", Mode::rapidSwitch);
    // Capturing starts after the load request, so the exact list compared below holds only what is
    // logged from CoverFinished on.
    Platform::LogCapture log;
    CoverFinished();
    EXPECT_EQ(log.Messages(Platform::LogLevel::Error),
              std::vector<std::string>{"Attempt to allow scene activation in incorrect mode"});
}

TEST_F(LoadingScreenTest, AnimationTimeDividesTheAnimatorSpeed) {
    Build(ScreenMode::smoothTransition, 0.5f);
    // The speed of 1.5 set in Build divided by 0.5 gives 3.0. Starting from a speed other than 1
    // shows that the existing speed is scaled and not replaced.
    EXPECT_EQ(animator->Speed(), 3.0f);
}

TEST_F(LoadingScreenTest, DestroyedControllerStopsListening) {
    Build(ScreenMode::simpleTransition);
    engine.DestroyImmediate(*controller);
    FirstLoad();
    EXPECT_EQ(Screen(), "rest");
    // A broadcast that nobody listens to throws, so the exception proves that the destroyed
    // controller has taken its listener away.
    EXPECT_THROW(CoverFinished(), MessengerInternal::BroadcastException);
}

}  // namespace
