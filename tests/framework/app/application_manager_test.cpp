/*
 * Drives an application manager through a simulated engine and compares the recorded events with
 * exact expected lists. Start creates the manager in frame 0, with delayed managers that finish
 * after the given seconds, and RunFrames then advances time by 0.1 s a frame, so a 0.5 s delay
 * ends in frame 5. Log entries read frame, event, value; Milestones gives the same record without
 * the SCENE progress lines. Two kinds of load run through the tests: a rapid switch, which
 * completes by itself four frames after its start, and a held one, which waits for
 * AllowSceneActivation or for the managers to finish.
 */
#include "framework/app/application_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "framework/app/close_application.h"
#include "framework/app/load_scene.h"
#include "platform/core/log.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Platform::LogCapture;
using Platform::LogLevel;
using Mode = ApplicationManager::SceneLoadingMode;
using AfterInit = ApplicationManager::SceneLoadingModeAfterInit;
using Lines = std::vector<std::string>;

namespace {

class ApplicationManagerTest : public AppFixture {};

TEST_F(ApplicationManagerTest, TwoDelayedManagersHoldTheLookAheadLoadUntilTheyAreDone) {
    LogCapture log;
    // Each of the two managers is worth half of the INIT progress: the 0.5 s one brings it to 0.5
    // in frame 5, the 1.0 s one to 1 in frame 10.
    ApplicationManager& manager = Start(AfterInit::loadSceneByName, {0.5f, 1.0f});
    EXPECT_EQ(recorder.log, (Lines{"0:AWAKE_LOADING", "0:INIT 0"}))
        << "nothing is loaded within the creation";
    EXPECT_EQ(manager.ManagerCount(), 2);

    // Nine frames are 0.9 s: the first manager is done and the second has one frame to go, so the
    // load has reached its hold point but must not switch.
    engine.RunFrames(9);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Boot") << "held while a manager is busy";
    ASSERT_NE(manager.SceneLoading(), nullptr);
    // A held load stops at 0.9, while the SCENE event reports that same state as 1, so SCENE 1
    // does not mean that the scene has switched.
    EXPECT_EQ(manager.SceneLoading()->Progress(), 0.9f);
    EXPECT_EQ(manager.CurrentSceneLoadingMode(), Mode::waitForExternalEvent);

    // Runs to frame 12, two frames past completion, so that a surplus event after the switch would
    // show in the list.
    engine.RunFrames(3);
    // STARTED carries the scene being left, COMPLETED the one arrived at.
    EXPECT_EQ(recorder.log, (Lines{
                                "0:AWAKE_LOADING", "0:INIT 0",
                                "1:STARTED Boot",  // the frame after creation
                                "1:SCENE 0", "3:SCENE 0.5", "5:INIT 0.5",
                                "5:SCENE 1",  // held at 0.9: reported as 1 every 0.2 s
                                "7:SCENE 1", "9:SCENE 1", "10:INIT 1",
                                "10:INIT 1",  // the last manager's share, then completion
                                "10:AWAKE_LOADING_COMPLETE",
                                "10:COMPLETED MainMenu",  // switched at the end of that frame
                            }));
    EXPECT_FALSE(manager.IsSceneLoadingNow());
    EXPECT_NE(engine.Find("MenuOnly"), nullptr);
    EXPECT_NE(engine.Find("Manager1"), nullptr) << "the manager's object survives the load";
    EXPECT_EQ(ApplicationManager::Instance().Get(), &manager);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(ApplicationManagerTest, WithoutManagersTheSceneLoadsAtOnceAndSwitchesRapidly) {
    // With no manager to wait for, initialization completes within Start and the load begins in
    // frame 0, as a rapid switch instead of a held one.
    ApplicationManager& manager = Start(AfterInit::loadSceneByName, {});
    EXPECT_EQ(recorder.log, (Lines{"0:AWAKE_LOADING", "0:INIT 0", "0:INIT 1",
                                   "0:AWAKE_LOADING_COMPLETE", "0:STARTED Boot", "0:SCENE 0"}));
    EXPECT_EQ(manager.CurrentSceneLoadingMode(), Mode::rapidSwitch);
    LogCapture log;
    // Frame 1 is where a look-ahead load would begin, so six frames cover both that moment and the
    // end of the rapid load in frame 4.
    engine.RunFrames(6);
    EXPECT_EQ(recorder.Milestones().back(), "4:COMPLETED MainMenu");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << "no look-ahead load follows";
}

TEST_F(ApplicationManagerTest, ManagersDoneAtOnceMakeTheLookAheadLoadBeRefused) {
    // Zero delays finish inside Start: the two managers bring INIT to 0.5 and 1, then completion
    // reports 1 again and starts the rapid load.
    ApplicationManager& manager = Start(AfterInit::loadSceneByName, {0, 0});
    EXPECT_EQ(recorder.log,
              (Lines{"0:AWAKE_LOADING", "0:INIT 0", "0:INIT 0.5", "0:INIT 1", "0:INIT 1",
                     "0:AWAKE_LOADING_COMPLETE", "0:STARTED Boot", "0:SCENE 0"}));
    EXPECT_EQ(manager.CurrentSceneLoadingMode(), Mode::rapidSwitch);
    LogCapture log;
    // The look-ahead load is still tried one frame after creation and meets the rapid load already
    // under way; the manager logs the error and keeps the first load.
    engine.RunFrame();
    EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Attempt to load several scenes"});
    engine.RunFrames(5);
    EXPECT_EQ(recorder.Milestones().back(), "4:COMPLETED MainMenu");
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "0:STARTED Boot"), 1);
    // The eight are AWAKE_LOADING, four INIT entries, AWAKE_LOADING_COMPLETE, one STARTED and one
    // COMPLETED; a second load would add to them.
    EXPECT_EQ(recorder.Milestones().size(), 8u) << "one load only";
}

TEST_F(ApplicationManagerTest, DontLoadSceneAutomaticallyLoadsNothing) {
    Start(AfterInit::dontLoadSceneAutomatically, {0.2f});
    // The 0.2 s manager ends in frame 2; the eight frames after it give an unwanted load time to
    // appear.
    engine.RunFrames(10);
    EXPECT_EQ(recorder.log, (Lines{"0:AWAKE_LOADING", "0:INIT 0", "2:INIT 1", "2:INIT 1",
                                   "2:AWAKE_LOADING_COMPLETE"}));
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Boot");
}

TEST_F(ApplicationManagerTest, SceneWithIndex1IsTheSecondOfTheBuildList) {
    Start(AfterInit::loadSceneWithIndex1, {});
    engine.RunFrames(5);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "MainMenu");
}

TEST_F(ApplicationManagerTest, RestartDuringALoadIsRefusedButStillAnnounced) {
    ApplicationManager& manager = Start(AfterInit::dontLoadSceneAutomatically, {});
    manager.LoadScene("Level", Mode::rapidSwitch);
    LogCapture log;
    // The load attempt and the announcement are separate: the refused attempt logs an error,
    // RESTART_GAME goes out all the same, and the pending load of Level goes on.
    manager.RestartScene(Mode::rapidSwitch);
    EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Attempt to load several scenes"});
    EXPECT_EQ(recorder.Milestones().back(), "0:RESTART_GAME");
    engine.RunFrames(5);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Level");

    // Clearing the record does not reset the frame count, so the entries go on from frame 5 and a
    // restart begun there completes in frame 9.
    recorder.log.clear();
    manager.RestartScene(Mode::rapidSwitch);
    engine.RunFrames(5);
    EXPECT_EQ(recorder.Milestones(),
              (Lines{"5:STARTED Level", "5:RESTART_GAME", "9:COMPLETED Level"}))
        << "an idle restart reloads the active scene";
}

TEST_F(ApplicationManagerTest, ActivationIsAllowedOnlyForHeldLoads) {
    ApplicationManager& manager = Start(AfterInit::dontLoadSceneAutomatically, {});
    LogCapture log;
    manager.AllowSceneActivation();
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << "no load yet: nothing happens";

    manager.LoadScene("Level", Mode::rapidSwitch);
    // A rapid switch needs no permission, so giving it is reported as an error, yet the load still
    // completes.
    manager.AllowSceneActivation();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              Lines{"Attempt to allow scene activation in incorrect mode"});
    // Lets the rapid load finish; while it runs, the next LoadScene would be refused.
    engine.RunFrames(5);

    manager.LoadScene("MainMenu", Mode::waitForExternalEvent);
    // Twenty frames are five times what a rapid load needs, so an unchanged scene shows a hold and
    // not a slow load.
    engine.RunFrames(20);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Level");
    manager.AllowSceneActivation();
    engine.RunFrame();
    EXPECT_EQ(engine.GetScenes().ActiveName(), "MainMenu");
}

TEST_F(ApplicationManagerTest, UnknownSceneStartsNoLoad) {
    ApplicationManager& manager = Start(AfterInit::dontLoadSceneAutomatically, {});
    LogCapture log;
    manager.LoadScene("Nowhere", Mode::rapidSwitch);
    EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Scene 'Nowhere' is not in the build list"});
    EXPECT_FALSE(manager.IsSceneLoadingNow());
    EXPECT_EQ(recorder.Milestones().back(), "0:AWAKE_LOADING_COMPLETE") << "nothing announced";
    // The failed name must leave no load marked as running, or this one would be refused too.
    manager.LoadScene("Level", Mode::rapidSwitch);
    engine.RunFrames(5);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Level") << "later loads still work";
}

TEST_F(ApplicationManagerTest, SceneContentComponentsLoadRestartAndQuit) {
    Platform::SceneObject* buttons = nullptr;
    ApplicationManager& manager =
        Start(AfterInit::dontLoadSceneAutomatically, {}, [&](Platform::SceneObject& root) {
            // The components sit on the root that Start hands to the callback. It outlives the
            // scene change, so the reference taken below can still be used once Level has loaded.
            buttons = &root;
            root.AddComponentWith<LoadScene>([](LoadScene& l) { l.sceneName = "Level"; });
            root.AddComponent<CloseApplication>();
        });
    LoadScene& load = *buttons->GetComponent<LoadScene>();
    load.LoadSceneAM();
    engine.RunFrames(5);
    EXPECT_EQ(engine.GetScenes().ActiveName(), "Level");

    recorder.log.clear();
    // With no scene name the component restarts the active scene instead of loading another.
    load.sceneName.clear();
    load.LoadSceneAM();
    EXPECT_EQ(recorder.Milestones(), (Lines{"5:STARTED Level", "5:RESTART_GAME"}));
    EXPECT_TRUE(manager.IsSceneLoadingNow());

    LogCapture log;
    // The restart is still running here and does not keep the quit request from being made.
    buttons->GetComponent<CloseApplication>()->CloseApplicationAM();
    EXPECT_EQ(log.Messages(LogLevel::Info), Lines{"CloseApplication"});
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(ApplicationManagerTest, ASecondCopyInAReloadedSceneGoesAtOnce) {
    ApplicationManager& first = Start(AfterInit::dontLoadSceneAutomatically, {0.3f});
    // The 0.3 s manager is done by frame 3, so the startup events are over before the record is
    // cleared.
    engine.RunFrames(5);
    recorder.log.clear();
    // Loading Boot again brings in a second manager object while the first one lives on. The copy
    // has to go together with its delayed manager, or the counts below would be 2.
    first.LoadScene("Boot", Mode::rapidSwitch);
    engine.RunFrames(5);
    EXPECT_EQ(ApplicationManager::Instance().Get(), &first);
    EXPECT_EQ(engine.FindObjectsOfType<ApplicationManager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<DelayedManager>().size(), 1u);
    EXPECT_EQ(recorder.Milestones(), (Lines{"5:STARTED Boot", "9:COMPLETED Boot"}))
        << "the copy starts nothing";
}

}  // namespace
