/*
 * Checks what the game manager does when a fight scene starts, restarts or changes its background.
 * A test seeds the settings store, runs the launch, then reads the outcome from the recorded
 * analytics events, the log, the file on disk and the fighters. The stored level and launch
 * counters decide which events and hints appear, so they must be set before the first frame.
 */
#include <gtest/gtest.h>

#include <climits>

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "game/game_fixture.h"
#include "platform/render/render_settings.h"

namespace GameTesting {
namespace {

class GameManagerTest : public GameTest {
protected:
    // The hint object has to be in place before the frame runs, since the manager's start-up
    // already shows or hides it there.
    void Launch() {
        Arena();
        onb = &engine.CreateObject("Onboarding");
        manager->onb = onb;
        engine.RunFrame();
    }
    // The fixture's recorder puts text values in quotes, so the expected id needs them too.
    std::string Id() { return "\"" + analytics.DeviceId() + "\""; }
    SceneObject* onb = nullptr;
};

TEST_F(GameManagerTest, TheFirstLaunchLogsLevelThenSessionEventsAndKeepsThemOnDisk) {
    Launch();
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_TRUE(analytics.AutomaticSessionTracking());
    EXPECT_EQ(events, (std::vector<std::string>{"level_start level_id=1", "session_first",
                                                "session_start session_count=1 user_id=" + Id(),
                                                "tutorial_started"}));
    // The two waits bracket a delay of about two seconds: nothing new has come after 1.9 s, and
    // the tutorial event has after 2.1 s.
    engine.RunFor(1.9);
    EXPECT_EQ(events.size(), 4u);
    engine.RunFor(0.2);
    EXPECT_EQ(events.back(), "tutorial_1_started");
    // Flushed at the end of the launch: a killed app does not count its next launch as a first.
    EXPECT_EQ(OnDisk("firststart"), 2);
    EXPECT_EQ(OnDisk("sessionCount"), 1);
    EXPECT_EQ(OnDisk("lvl"), 1);
    EXPECT_EQ(OnDisk("pos1"), 2);
    EXPECT_FALSE(onb->ActiveSelf());
}

TEST_F(GameManagerTest, ALaterLaunchCountsTheSessionWithCapitalisedKeys) {
    store.SetInt("firststart", 2);
    store.SetInt("sessionCount", 1);
    store.SetInt("lvl", 4);
    // Read from the file inside the event handler, so 2 means the new count was saved before
    // session_start was logged. A leftover -1 would mean the event never came.
    int onDiskAtEvent = -1;
    AnalyticsConnection watch = analytics.Subscribe([&](const AnalyticsEvent& e) {
        if (e.name == "session_start") onDiskAtEvent = OnDisk("sessionCount");
    });
    Launch();
    EXPECT_EQ(onDiskAtEvent, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"level_start level_id=4",
                                                "session_start Session_count=2 User_id=" + Id()}));
    EXPECT_EQ(OnDisk("sessionCount"), 2);
}

TEST_F(GameManagerTest, LevelTwoShowsTheHintUntilANewPoseIsChosen) {
    store.SetInt("firststart", 2);
    store.SetInt("lvl", 2);
    Launch();
    EXPECT_TRUE(onb->ActiveSelf());
    EXPECT_EQ(events.back(), "tutorial_2_started");
    EXPECT_EQ(log.Count(LogLevel::Info, "Tutorial 2 Started"), 1);
    Vorn::Messenger<>::Broadcast(PekEvents::ON_NEW_POS_SET,
                                 Vorn::MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_FALSE(onb->ActiveSelf());
    // Shown again by hand to see whether the manager still listens: it reacts to the first new
    // pose and ignores later ones. The messenger mode lets this broadcast go out even with no
    // listener left.
    onb->SetActive(true);
    Vorn::Messenger<>::Broadcast(PekEvents::ON_NEW_POS_SET,
                                 Vorn::MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(onb->ActiveSelf());
}

TEST_F(GameManagerTest, LevelThreeCompletesTheTutorialAtEveryLaunchAndRestart) {
    store.SetInt("firststart", 2);
    store.SetInt("lvl", 3);
    Launch();
    // The stored level is still 3, so the restart logs the completion a second time: one from the
    // launch and one from here.
    manager->RestartGame();
    int completed = 0;
    for (const std::string& e : events)
        completed += e == "tutorial_completed";
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Tutorial Completed"), 2);
}

TEST_F(GameManagerTest, ARestartRunsItsStepsInOrderAndFreezesBothFighters) {
    store.SetInt("firststart", 2);
    store.SetInt("lvl", 5);
    Launch();
    // Messages are written into the same list as the analytics events, so a single comparison
    // checks the order across both channels.
    std::vector<std::string>* seen = &events;
    Vorn::Messenger<>::AddListener(PekEvents::RESTART_GAME,
                                   [seen] { seen->push_back("RESTART_GAME"); });
    Vorn::Messenger<>::AddListener(PekEvents::NEW_LEVEL_START,
                                   [seen] { seen->push_back("NEW_LEVEL_START"); });
    events.clear();
    // Pause() is a toggle and the launch left both fighters frozen, so these calls release them.
    // Otherwise the isPause checks below would hold without the restart doing anything.
    player->Pause();
    opponent->Pause();
    player.object->GetTransform().SetPosition({-1, 2, 0});
    player->hp = 3;
    player->isRagdoll = true;
    player.object->SetStatic(true);
    manager->score = 7;
    manager->win = true;

    manager->RestartGame();
    EXPECT_EQ(events, (std::vector<std::string>{"RESTART_GAME", "level_start level_id=5",
                                                "NEW_LEVEL_START"}));
    EXPECT_EQ(player->hp, 10);
    // The opponent has 10 hit points plus the level, here 10 + 5, while the player gets a flat 10.
    EXPECT_EQ(opponent->hp, 15);
    for (Fighter* f : {&player, &opponent}) {
        EXPECT_TRUE((*f)->isPause);
        EXPECT_TRUE((*f)->rb->isKinematic);
        EXPECT_EQ((*f)->rb->Velocity(), Vec3::Zero());
        EXPECT_FALSE((*f)->isRagdoll);
        EXPECT_FALSE(f->object->IsStatic());
        EXPECT_TRUE((*f)->CC->Enabled());
    }
    EXPECT_EQ(player.object->GetTransform().Position(), (Vec3{-3, 0, 0}));
    EXPECT_EQ(manager->GetScore(), 0);
    EXPECT_EQ(manager->GetLoseHP(), 0);
    EXPECT_FALSE(manager->GetWin());
}

TEST_F(GameManagerTest, TheOnlyBackgroundIsAlwaysChosenWithItsSkyAndFog) {
    Arena();
    SceneObject& back = engine.CreateObject("Back");
    back.SetActive(false);
    MaterialRef sky = MakeMaterial("Sky");
    // Parallel lists with one entry each: whichever way the index is drawn it can be just 0, so
    // the expected sky, colour and distance are known.
    manager->backs = {&back};
    manager->skyboxMaterials = {sky};
    manager->fogColor = {Color::Blue()};
    manager->fogDistance = {42};
    engine.RunFrame();
    manager->changeBack();
    EXPECT_TRUE(back.ActiveSelf());
    RenderSettings& render = engine.System<RenderSettings>();
    EXPECT_EQ(render.skybox, sky);
    EXPECT_EQ(render.fogColor, Color::Blue());
    EXPECT_EQ(render.fogEndDistance, 42);
}

TEST_F(GameManagerTest, TheScoreAccountsLogTheirNumbers) {
    Launch();
    manager->SetScore(12);
    manager->TakeDamage(3);
    // Damage goes to an account of its own: the score stays 12 after a loss of 3.
    EXPECT_EQ(manager->GetScore(), 12);
    EXPECT_EQ(manager->GetLoseHP(), 3);
    EXPECT_EQ(log.Count(LogLevel::Info, "12"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "3"), 1);
}

// A tampered file may hold any int: the level is clamped and the counters saturate.
TEST_F(GameManagerTest, TamperedCountersDoNotOverflow) {
    store.SetInt("firststart", 2);
    store.SetInt("sessionCount", INT_MAX);
    store.SetInt("lvl", INT_MAX);
    Launch();
    EXPECT_EQ(events.front(), "level_start level_id=1000000");
    // Adding one to INT_MAX would be signed overflow, which is undefined, so the count stays at
    // the top.
    EXPECT_EQ(store.GetInt("sessionCount"), INT_MAX);
    EXPECT_EQ(opponent->hp, 1'000'010);

    // A restart reads the level from the store again. A negative level is raised to 0, which
    // leaves the opponent the bare 10 hit points.
    store.SetInt("lvl", INT_MIN);
    manager->RestartGame();
    EXPECT_EQ(opponent->hp, 10);
}

}  // namespace
}  // namespace GameTesting
