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
        e.DontDestroyOnLoad(keeper);
        e.CreateObject("MenuOnly").AddComponent<Marker>();
    });
    scenes.Register("Game", [](Engine& e) { e.CreateObject("GameOnly"); });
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
