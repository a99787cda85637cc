/*
 * Checks three ways of allowing just one object: a singleton base class keyed by type, SingleGO
 * keyed by a string, and MainManager with its own static instance. In all three a later duplicate
 * is destroyed, with its whole object, before the call that adds the component returns. They
 * differ after the holder dies: the base class and SingleGO keep the slot taken, while MainManager
 * accepts a successor. The slots are static, so the framework is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/singletons/main_manager.h"
#include "framework/singletons/reset_for_tests.h"
#include "framework/singletons/single_go.h"
#include "framework/singletons/singletone_base.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;

// A game manager of the global namespace, as the game's own is.
class GameManager : public Vorn::SingletoneBase<GameManager> {
public:
    // The counters are static so that they also cover copies destroyed during their own creation.
    // SetUp zeroes them by hand for each test.
    static inline int initializations = 0;
    static inline int enables = 0;

protected:
    void AwakeInitialization() override { ++initializations; }
    void OnEnable() override { ++enables; }
};

namespace Vorn::Probe {
// No test creates one, so reading its instance takes the error path. The namespace matters too:
// the logged name is the qualified one, written with dots.
class DelayManager : public SingletoneBase<DelayManager> {
protected:
    void AwakeInitialization() override {}
};

// Replaces the creation step, so it never becomes the instance.
class OwnAwakeManager : public SingletoneBase<OwnAwakeManager> {
public:
    static inline int initializations = 0;

protected:
    void Awake() override {}
    void AwakeInitialization() override { ++initializations; }
};
}  // namespace Vorn::Probe

namespace {

const std::string kNoGameManager =
    "There is no GameManager in current scene. Add GameManager to current scene to get correct "
    "access";

class SingletonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        GameManager::initializations = 0;
        GameManager::enables = 0;
        Vorn::Probe::OwnAwakeManager::initializations = 0;
        Platform::Log::SetConsole(false);
    }
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    // Returns the component, so it suits objects that survive their creation. Tests that expect a
    // duplicate to be destroyed create the object themselves and keep the SceneObject to ask about
    // it.
    template <class T>
    T& Spawn(const std::string& name) {
        return engine.CreateObject(name).AddComponent<T>();
    }

    Engine engine;
};

TEST_F(SingletonsTest, SecondLoadOfTheSceneKeepsTheFirstGameManager) {
    // The callback runs on each load, so the second LoadNow builds another GameManager while the
    // first is still there.
    engine.GetScenes().Register("Game", [](Engine& e) {
        e.CreateObject("Managers").AddComponent<GameManager>();
        e.CreateObject("Fighter");
    });
    engine.GetScenes().LoadNow("Game");
    GameManager* first = GameManager::Instance().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(engine.IsKeptAcrossLoads(first->GetObject()));

    engine.GetScenes().LoadNow("Game");

    EXPECT_EQ(GameManager::Instance().Get(), first);
    EXPECT_EQ(GameManager::initializations, 1);
    EXPECT_EQ(GameManager::enables, 1) << "the copy never became active";
    EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(SingletonsTest, LaterCopyIsDestroyedWithinItsCreation) {
    GameManager& first = Spawn<GameManager>("First");
    SceneObject& second = engine.CreateObject("Second");
    // The child has to exist before the component is added, since adding it is what destroys the
    // whole branch.
    SceneObject& child = engine.CreateObject("Child", &second);
    second.AddComponent<GameManager>();

    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed()) << "the whole object goes";
    EXPECT_EQ(engine.Find("Second"), nullptr);
    EXPECT_EQ(GameManager::Instance().Get(), &first);
    EXPECT_EQ(GameManager::initializations, 1);
}

TEST_F(SingletonsTest, EarlyReadLogsEveryTime) {
    LogCapture log;
    EXPECT_FALSE(GameManager::Instance().IsSet());
    EXPECT_FALSE(GameManager::Instance().IsSet());
    EXPECT_EQ(log.Count(LogLevel::Error, kNoGameManager), 2);
    // Counting the entries as well shows that the two reads logged nothing besides the expected
    // error.
    EXPECT_EQ(log.Entries().size(), 2u);

    Vorn::Probe::DelayManager::Instance();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "There is no Vorn.Probe.DelayManager in current scene. Add "
                        "Vorn.Probe.DelayManager to current scene to get correct access"),
              1);

    Spawn<GameManager>("Managers");
    // Drops the errors of the early reads, so the empty log below speaks only for the read after
    // the manager exists.
    log.Clear();
    EXPECT_TRUE(GameManager::Instance().IsAlive());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonsTest, DestroyedSingletonIsNeverReplaced) {
    GameManager& first = Spawn<GameManager>("First");
    engine.DestroyImmediate(first.GetObject());
    SceneObject& later = engine.CreateObject("Later");
    later.AddComponent<GameManager>();

    EXPECT_TRUE(later.IsDestroyed());
    LogCapture log;
    // IsSet and IsAlive part ways here: the slot still refers to the destroyed first manager, so
    // it counts as set though nothing alive is behind it. That is also why the later one was
    // turned away.
    EXPECT_TRUE(GameManager::Instance().IsSet());
    EXPECT_FALSE(GameManager::Instance().IsAlive());
    EXPECT_TRUE(log.Entries().empty()) << "a destroyed instance is not reported";
    // Still 1, so the rejected manager was destroyed without its AwakeInitialization being run.
    EXPECT_EQ(GameManager::initializations, 1);
}

TEST_F(SingletonsTest, OwnCreationStepTakesNoPart) {
    using Vorn::Probe::OwnAwakeManager;
    OwnAwakeManager& a = Spawn<OwnAwakeManager>("A");
    OwnAwakeManager& b = Spawn<OwnAwakeManager>("B");
    // Without the base's Awake neither object claims the slot, so two can live side by side,
    // neither is kept across loads and Instance still reports that none is present.
    EXPECT_FALSE(a.IsDestroyed());
    EXPECT_FALSE(b.IsDestroyed());
    EXPECT_FALSE(engine.IsKeptAcrossLoads(a.GetObject()));
    EXPECT_EQ(OwnAwakeManager::initializations, 0);
    LogCapture log;
    EXPECT_FALSE(OwnAwakeManager::Instance().IsSet());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_F(SingletonsTest, SingleGOKeepsOneObjectPerName) {
    auto make = [&](const std::string& object, const std::string& key) -> SceneObject& {
        SceneObject& o = engine.CreateObject(object);
        // The key is set in the callback because the duplicate check is already over when
        // AddComponentWith returns; a name assigned afterwards would come too late.
        o.AddComponentWith<SingleGO>([&](SingleGO& s) { s.singletoneName = key; });
        return o;
    };
    SceneObject& first = make("Audio", "audio");
    SceneObject& sameName = make("Audio copy", "audio");
    SceneObject& otherName = make("Pool", "pool");

    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_TRUE(sameName.IsDestroyed());
    EXPECT_FALSE(otherName.IsDestroyed());
    EXPECT_TRUE(engine.IsKeptAcrossLoads(first));
    EXPECT_TRUE(engine.IsKeptAcrossLoads(otherName));
    EXPECT_EQ(SingleGO::singletones.at("audio").Get(), &first);
    // Two entries, "audio" and "pool": the rejected object neither added a key nor replaced the
    // one stored under "audio".
    EXPECT_EQ(SingleGO::singletones.size(), 2u);

    // Names are exact: case matters, and a destroyed first object still holds its name.
    EXPECT_FALSE(make("Loud", "Audio").IsDestroyed());
    engine.DestroyImmediate(first);
    EXPECT_TRUE(make("Audio again", "audio").IsDestroyed());
}

TEST_F(SingletonsTest, MainManagerIsReplacedOnceDestroyed) {
    using Vorn::MainManager;
    MainManager& first = Spawn<MainManager>("First");
    SceneObject& copy = engine.CreateObject("Copy");
    copy.AddComponent<MainManager>();
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(MainManager::instance.Get(), &first);
    EXPECT_TRUE(engine.IsKeptAcrossLoads(first.GetObject()));

    engine.Destroy(first.GetObject());
    // The frame runs before the successor is spawned, so a destruction put off until later in the
    // frame is finished by then.
    engine.RunFrame();
    MainManager& next = Spawn<MainManager>("Next");
    EXPECT_FALSE(next.IsDestroyed());
    EXPECT_EQ(MainManager::instance.Get(), &next);
    EXPECT_TRUE(engine.IsKeptAcrossLoads(next.GetObject()));
}

}  // namespace
