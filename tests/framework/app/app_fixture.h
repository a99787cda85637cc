/*
 * Gives the application framework's tests a small world of three scenes, managers with chosen
 * delays and a written record of lifecycle events. A test calls Start, which stores a builder for
 * "Boot" and loads that scene; the application manager and its child managers are made there, and
 * the recorder, already listening, turns each broadcast into a line of text. Time moves only when
 * the test runs the engine's frames, so the frame numbers in the log are repeatable. The framework
 * reset encloses the engine and the recorder, which keeps one test's singletons and listeners out
 * of the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app/application_manager.h"
#include "framework/app/i_manager.h"
#include "framework/catalogues/game_events.h"
#include "framework/catalogues/system_events.h"
#include "framework/core/number_format.h"
#include "framework/messenger/messenger.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/scene/engine.h"

namespace Vorn::Testing {

/// A manager that reports done after `delay` seconds, or within the call when `delay` is 0.
class DelayedManager : public Platform::Component, public IManager {
public:
    void ManagerInitialization(std::function<void()> done) override {
        if (delay <= 0)
            done();
        else
            StartRoutine(Report(std::move(done)));
    }
    float delay = 0;

private:
    // `done` is taken by value so that the coroutine keeps its own copy across the wait; a
    // reference would dangle once ManagerInitialization has returned.
    Platform::Routine Report(std::function<void()> done) {
        co_await Platform::WaitSeconds(delay);
        done();
    }
};

/// Writes every lifecycle event as "<frame>:<event>[ <value>]".
class LifecycleRecorder {
public:
    LifecycleRecorder(Platform::Engine& engine) : engine_(engine) {
        Messenger<>::AddListener<&LifecycleRecorder::AwakeLoading>(SystemEvents::AWAKE_LOADING,
                                                                   this);
        Messenger<>::AddListener<&LifecycleRecorder::AwakeComplete>(
            SystemEvents::AWAKE_LOADING_COMPLETE, this);
        Messenger<float>::AddListener<&LifecycleRecorder::Init>(
            SystemEvents::FLOAT_INIT_LOADING_PROGRESS, this);
        Messenger<>::AddListener<&LifecycleRecorder::Started>(SystemEvents::SCENE_LOADING_STARTED,
                                                              this);
        Messenger<float>::AddListener<&LifecycleRecorder::Scene>(SystemEvents::FLOAT_SCENE_LOADING,
                                                                 this);
        Messenger<>::AddListener<&LifecycleRecorder::Completed>(
            SystemEvents::SCENE_LOADING_COMPLETED, this);
        Messenger<>::AddListener<&LifecycleRecorder::Restart>(GameEvents::RESTART_GAME, this);
    }

    std::vector<std::string> log;

    /// The log without the scene progress reports.
    std::vector<std::string> Milestones() const {
        std::vector<std::string> out;
        // The trailing space limits the match to progress lines such as "3:SCENE 0.5"; "3:STARTED
        // Level" does not contain it and is kept.
        for (const std::string& line : log)
            if (line.find("SCENE ") == std::string::npos) out.push_back(line);
        return out;
    }

private:
    void Note(const std::string& what) {
        log.push_back(std::to_string(engine_.GetTime().FrameCount()) + ":" + what);
    }
    void AwakeLoading() { Note("AWAKE_LOADING"); }
    void AwakeComplete() { Note("AWAKE_LOADING_COMPLETE"); }
    void Init(float v) { Note("INIT " + FormatNumber(v, "")); }
    // The active scene is read during the event, so the line shows which scene was active at that
    // moment, not the one asked for.
    void Started() { Note("STARTED " + engine_.GetScenes().ActiveName()); }
    void Scene(float v) { Note("SCENE " + FormatNumber(v, "0.##")); }
    void Completed() { Note("COMPLETED " + engine_.GetScenes().ActiveName()); }
    void Restart() { Note("RESTART_GAME"); }

    Platform::Engine& engine_;
};

/// A clean framework and an engine of 0.1 s frames with the scenes "Boot" (built by `boot`),
/// "MainMenu" and "Level".
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        Platform::Scenes& scenes = engine.GetScenes();
        // `boot` is looked up when the scene is built, not when it is registered, so Start can set
        // it later. Left empty, it gives an empty scene.
        scenes.Register("Boot", [this](Platform::Engine& e) {
            if (boot) boot(e);
        });
        scenes.Register("MainMenu", [](Platform::Engine& e) { e.CreateObject("MenuOnly"); });
        scenes.Register("Level", [](Platform::Engine& e) { e.CreateObject("LevelOnly"); });
    }

    /// Builds "Boot" with an application manager object that holds managers of these delays
    /// (a child object each), then starts it.
    ApplicationManager& Start(ApplicationManager::SceneLoadingModeAfterInit mode,
                              std::vector<float> delays,
                              std::function<void(Platform::SceneObject&)> more = {}) {
        // Captured by copy, because the fixture keeps this function after Start has returned and
        // its parameters are gone.
        boot = [=](Platform::Engine& e) {
            Platform::SceneObject& root = e.CreateObject("Application");
            root.AddComponentWith<ApplicationManager>(
                [&](ApplicationManager& m) { m.sceneLoadingModeAfterInit = mode; });
            for (size_t i = 0; i < delays.size(); ++i)
                e.CreateObject("Manager" + std::to_string(i), &root)
                    .AddComponentWith<DelayedManager>(
                        [&](DelayedManager& d) { d.delay = delays[i]; });
            if (more) more(root);
        };
        // The load has to come first: it runs `boot`, which creates the manager whose instance is
        // returned on the next line.
        engine.GetScenes().LoadNow("Boot");
        return *ApplicationManager::Instance();
    }

    /// Resets the framework first and last, around everything below.
    struct CleanFramework {
        CleanFramework() { ResetFrameworkForTests(); }
        ~CleanFramework() { ResetFrameworkForTests(); }
    } clean;
    // With frames of 0.1 s a count of frames converts directly to time: 5 frames are half a
    // second.
    Platform::Engine engine{Platform::EngineConfig{.frameLength = 0.1f}};
    // Built after the engine it refers to and before a test can call Start, so the events of the
    // first load are recorded too.
    LifecycleRecorder recorder{engine};
    std::function<void(Platform::Engine&)> boot;
};

}  // namespace Vorn::Testing
