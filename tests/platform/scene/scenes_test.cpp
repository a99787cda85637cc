/*
 * Runs an Engine frame by frame to pin down how one scene takes the place of another. Scenes are
 * registered as builder callbacks that create objects, and the tests look those objects up by name
 * to see which scene is present. LoadNow switches during the call, Load at the end of the frame,
 * and LoadAsync over several frames, with a hold before the switch. A load asked for inside a
 * builder is put off to the end of the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

struct Marker : Component {};

TEST(ScenesTest, LoadReplacesTheSceneAndKeepsKeptObjects) {
    Engine engine;
    Scenes& scenes = engine.GetScenes();
    scenes.Register("Menu", [](Engine& e) {
        SceneObject& keeper = e.CreateObject("Keeper");
        // Marked while Menu is being built, so Keeper outlives the switch to Game that removes
        // MenuOnly.
        e.DontDestroyOnLoad(keeper);
        e.CreateObject("MenuOnly").AddComponent<Marker>();
    });
    scenes.Register("Game", [](Engine& e) { e.CreateObject("GameOnly"); });
    // Indices count from 0 in order of registration: Menu is 0, Game is 1.
    EXPECT_EQ(scenes.BuildIndex("Game"), 1);
    EXPECT_EQ(scenes.NameAt(0), "Menu");
    EXPECT_EQ(scenes.ActiveName(), "");

    scenes.LoadNow("Menu");
    EXPECT_EQ(scenes.ActiveName(), "Menu");
    EXPECT_NE(engine.Find("MenuOnly"), nullptr);

    EXPECT_TRUE(scenes.Load(1));
    EXPECT_NE(engine.Find("MenuOnly"), nullptr) << "a load happens at the end of the frame";
    engine.RunFrame();
    EXPECT_EQ(scenes.ActiveName(), "Game");
    EXPECT_EQ(engine.Find("MenuOnly"), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_NE(engine.Find("GameOnly"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 0u);
}

TEST(ScenesTest, UnknownScenesAreRefused) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(engine.GetScenes().Load("Nowhere"));
    // Nothing is registered here, so an index is refused just as a name is, and each refusal logs
    // one error.
    EXPECT_FALSE(engine.GetScenes().Load(3));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

TEST(ScenesTest, QuitIsRequestedNotForced) {
    Engine engine;
    EXPECT_FALSE(engine.QuitRequested());
    engine.Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace

namespace {

TEST(ScenesTest, BackgroundLoadHoldsAt09UntilAllowedThenSwitches) {
    Engine engine;
    Scenes& scenes = engine.GetScenes();
    scenes.Register("Boot", [](Engine& e) { e.CreateObject("BootOnly"); });
    scenes.Register("Game", [](Engine& e) { e.CreateObject("GameOnly"); });
    scenes.LoadNow("Boot");
    // Three loading frames share the stretch up to 0.9, so each adds 0.3: 0.3, 0.6, then 0.9,
    // where the last two of the five frames stay.
    scenes.SetLoadFrames(3);

    auto load = scenes.LoadAsync(1);
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    std::vector<float> progress;
    int finished = 0;
    load->OnCompleted([&] {
        ++finished;
        EXPECT_NE(engine.Find("GameOnly"), nullptr) << "callback comes after the switch";
    });
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame();
        progress.push_back(load->Progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(progress[static_cast<size_t>(i)], 0.9f);
    // 0.9f widened to double is about 0.89999998, so a loop waiting for >= 0.9 in double would
    // never see a held load get there.
    EXPECT_LT(static_cast<double>(load->Progress()), 0.9) << "the held value is the 32-bit 0.9";
    EXPECT_NE(engine.Find("BootOnly"), nullptr);
    EXPECT_FALSE(load->IsDone());

    load->SetAllowSceneActivation(true);
    engine.RunFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(engine.Find("BootOnly"), nullptr);
    EXPECT_EQ(scenes.ActiveName(), "Game");
    EXPECT_EQ(scenes.LoadAsync("Missing"), nullptr);
}

}  // namespace

namespace {

// A builder that loads a scene (its own, or another in its place) waits for the end of the
// frame instead of building one scene inside another.
TEST(ScenesTest, ALoadAskedForWhileBuildingWaitsForTheEndOfTheFrame) {
    Engine engine;
    LogCapture log;
    Scenes& scenes = engine.GetScenes();
    int loopBuilds = 0;
    scenes.Register("Loop", [&](Engine& e) {
        ++loopBuilds;
        e.CreateObject("LoopOnly");
        // Asks for the scene being built; run at once, this would call the builder again without
        // end.
        e.GetScenes().LoadNow("Loop");
    });
    scenes.Register("Redirect", [](Engine& e) {
        e.CreateObject("RedirectOnly");
        e.GetScenes().LoadNow("Game");
    });
    scenes.Register("Game", [](Engine& e) { e.CreateObject("GameOnly"); });

    EXPECT_TRUE(scenes.LoadNow("Loop"));
    EXPECT_EQ(loopBuilds, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Scene 'Loop' was asked for while 'Loop' is "
                             "being loaded"));
    engine.RunFrame();
    EXPECT_EQ(loopBuilds, 2) << "once a frame, as asked";
    // One object, not two: the rebuild cleared the first LoopOnly.
    EXPECT_EQ(engine.FindObjectsWithTag("Untagged").size(), 1u);

    // The second Loop build left a request waiting, yet the later one for Game decides what the
    // next frame ends on.
    scenes.LoadNow("Redirect");
    EXPECT_EQ(scenes.ActiveName(), "Redirect");
    engine.RunFrame();
    EXPECT_EQ(scenes.ActiveName(), "Game");
    EXPECT_EQ(engine.Find("RedirectOnly"), nullptr);
    EXPECT_NE(engine.Find("GameOnly"), nullptr);
}

}  // namespace
