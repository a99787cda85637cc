/*
 * Runs the loading scene through a first load and a restart and checks what covers the screen when
 * each scene switch completes. The fixture owns the engine and reads the cover's height. A small
 * listener on the framework's messenger notes the time and that height at the completion event, so
 * the state at the switch can still be checked after the engine has run on. It has to be
 * registered before the first load and is removed at the end of the test, because the messenger is
 * given the address of a local variable.
 */
#include "content/loading_scene.h"

#include <gtest/gtest.h>

#include "content/demo_bouncer.h"
#include "content/demo_scene.h"
#include "framework/app/application_manager.h"
#include "framework/app/test_delay_manager.h"
#include "framework/catalogues/system_events.h"
#include "framework/messenger/messenger.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace Platform;
using Vorn::ApplicationManager;

namespace {

class LoadingSceneTest : public ::testing::Test {
protected:
    // Declared before the engine: members are destroyed in reverse order, so the framework is
    // reset before the engine is built and again after it is gone.
    struct CleanFramework {
        CleanFramework() { Vorn::ResetFrameworkForTests(); }
        ~CleanFramework() { Vorn::ResetFrameworkForTests(); }
    } clean;
    Engine engine;

    // The cover's height as a share of the screen, 1 when it covers everything.
    float Cover() const { return engine.Find("Cover")->GetTransform().LocalScale().y; }
    SceneObject& Find(const char* name) const {
        SceneObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

// Notes the time and the cover of every completed load.
struct Completions {
    Engine* engine;
    std::vector<std::pair<double, float>> seen;
    std::function<float()> cover;
    void OnCompleted() { seen.emplace_back(engine->GetTime().TimeSinceStart(), cover()); }
};

TEST_F(LoadingSceneTest, StartsTheManagersBehindTheScreenThenOpensTheDemo) {
    // The loading scene in front of the small demo scene, as the build list once had it.
    LoadingSceneSettings loading;
    loading.nextScene = std::string(kDemoSceneName);
    RegisterLoadingScene(engine, loading);
    RegisterDemoScene(engine);
    ASSERT_EQ(engine.GetScenes().NameAt(0), "LoadingScene");
    ASSERT_EQ(engine.GetScenes().NameAt(1), "Demo");
    Completions completions{&engine, {}, [this] { return Cover(); }};
    Vorn::Messenger<>::AddListener<&Completions::OnCompleted>(
        Vorn::SystemEvents::SCENE_LOADING_COMPLETED, &completions);

    LogCapture log;
    engine.GetScenes().LoadNow("LoadingScene");
    EXPECT_EQ(Cover(), 1) << "the screen starts covered";
    ASSERT_TRUE(engine.RunUntil([&] { return engine.GetScenes().ActiveName() == "Demo"; }));
    ASSERT_EQ(completions.seen.size(), 1u);
    EXPECT_NEAR(completions.seen[0].first, 1.5, 0.05) << "when the stand-in manager is ready";
    EXPECT_EQ(completions.seen[0].second, 1) << "switched behind the full cover";
    EXPECT_EQ(Find("Status").GetComponent<Text>()->text, "Starting 100 %");
    EXPECT_EQ(Find("Progress").GetComponent<Slider>()->Value(), 1);
    EXPECT_EQ(engine.FindObjectsOfType<DemoBouncer>().size(), 2u);

    // Slightly longer than the half second the cover takes to open, so the cover must have come to
    // rest at 0.
    engine.RunFor(0.6);
    EXPECT_NEAR(Cover(), 0, 1e-4) << "uncovered in half a second";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "loading screen uncovered"));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

    // A restart that waits for the screen: the scene switches only once it is covered.
    Handle<SceneObject> oldMarker(engine.Find("Marker A"));
    // Taken before the request, so that the difference checked below runs from asking to
    // switching: about 0.5 s, the time the cover takes to close.
    double restartAt = engine.GetTime().TimeSinceStart();
    ApplicationManager::Instance()->RestartScene(
        ApplicationManager::SceneLoadingMode::waitForExternalEvent);
    engine.RunFor(0.3);
    // At 0.3 s of about 0.5 s the cover is partly closed, so the old scene's object must still
    // live.
    EXPECT_TRUE(oldMarker.IsAlive()) << "still covering";
    EXPECT_GT(Cover(), 0.1f);
    ASSERT_TRUE(engine.RunUntil([&] { return completions.seen.size() == 2; }));
    EXPECT_FALSE(oldMarker.IsAlive());
    EXPECT_NEAR(completions.seen[1].first - restartAt, 0.5, 0.05);
    EXPECT_NEAR(completions.seen[1].second, 1, 1e-4);
    engine.RunFor(0.6);
    EXPECT_NEAR(Cover(), 0, 1e-4);
    // The demo has now been loaded twice; a second manager here would mean that the restart had
    // duplicated what should exist once.
    EXPECT_EQ(engine.FindObjectsOfType<TestDelayManager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<ApplicationManager>().size(), 1u);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    Vorn::Messenger<>::RemoveListener<&Completions::OnCompleted>(
        Vorn::SystemEvents::SCENE_LOADING_COMPLETED, &completions);
}

}  // namespace
