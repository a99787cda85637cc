/*
 * Pins down when the engine calls a component's hooks, and in which order, by comparing a journal
 * of text entries with the expected list. Recorder components write to the log of the running case
 * through a global pointer that the fixture sets and clears. Waking and enabling happen inside the
 * call that causes them, unless a build scope holds them back, while Start and the per-frame hooks
 * wait for a frame. Several cases act from inside a hook, through the recorder's callbacks, to
 * check that the engine's walk over components survives the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

std::vector<std::string>* journal = nullptr;

// Appends "Label:Hook" for every hook; optional actions let a case act from inside a hook.
class Recorder : public Component {
public:
    std::string label;
    // Each callback runs after its hook has been noted, so whatever it causes appears in the
    // journal behind the hook's own entry. On an active object AddComponent runs Awake and
    // OnEnable before it returns; to catch those first calls, assign the callback under a build
    // scope or while the object is inactive.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // Runs before the members are destroyed, so the hooks called by the engine's destructor find a
    // null journal and write nothing.
    void TearDown() override { journal = nullptr; }
    using Log = std::vector<std::string>;
    Log log;
    // One physics step per frame keeps the journal short: 0.02 s frames, 0.02 s steps.
    Engine engine{EngineConfig{.frameLength = 0.02f}};
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    SceneObject& a = engine.CreateObject("A");
    a.AddComponent<Recorder>("A");
    SceneObject& b = engine.CreateObject("B");
    b.AddComponent<Recorder>("B");
    engine.RunFrame();
    // Deactivation takes effect at once, before the second frame, so A misses all of it. Destroy
    // waits: B still gets its FixedUpdate, Update and LateUpdate in that frame and is torn down at
    // its end.
    a.SetActive(false);
    engine.Destroy(b);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start",
                        "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate",
                        "B:LateUpdate", "A:OnDisable", "B:FixedUpdate", "B:Update", "B:LateUpdate",
                        "B:OnDisable", "B:OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsNextFrame) {
    SceneObject& a = engine.CreateObject("A");
    auto& r = a.AddComponent<Recorder>("A");
    r.onUpdate = [&](Recorder& self) {
        // The frame count is already 1 while the first frame runs. B wakes inside A's Update, but
        // that frame's round of Start is over, so B gets neither Start nor LateUpdate until frame
        // 2.
        if (self.GetTime().FrameCount() == 1) engine.CreateObject("B").AddComponent<Recorder>("B");
    };
    engine.RunFrames(2);
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "B:Awake",
                        "B:OnEnable", "A:LateUpdate", "B:Start", "A:FixedUpdate", "B:FixedUpdate",
                        "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveAtCreationWaitsForFirstActivation) {
    SceneObject& a = engine.CreateObject("A");
    a.SetActive(false);
    a.AddComponent<Recorder>("A");
    engine.RunFrame();
    EXPECT_TRUE(log.empty());
    a.SetActive(true);
    // Toggling before the first frame repeats OnEnable and OnDisable, but Awake and Start still
    // come once each.
    a.SetActive(false);
    a.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable", "A:Start",
                        "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, WokenThenDeactivatedStartsWhenActiveAgainFramesLater) {
    SceneObject& a = engine.CreateObject("A");
    a.AddComponent<Recorder>("A");
    a.SetActive(false);
    // Start stays owed however many frames pass while A is inactive, and is paid in the first
    // frame after A is active again.
    engine.RunFrames(3);
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "A:OnDisable"}));
    a.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable", "A:Start",
                        "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithItParentFirst) {
    SceneObject& parent = engine.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = engine.CreateObject("C", &parent);
    // The child receives its component first, so the expected parent-first order cannot come from
    // the order in which components were added.
    child.AddComponent<Recorder>("C");
    parent.AddComponent<Recorder>("P");
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    // A child switched off by itself stays off when the parent wakes again.
    log.clear();
    parent.SetActive(false);
    // C is inactive through its parent by now, so switching it off itself calls no hook; it only
    // keeps C out when P returns.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"P:OnDisable", "C:OnDisable", "P:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatedOrDestroyedInsideAHookStopsAtOnce) {
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    // A's Update runs before B's, so B, deactivated there, loses its Update in the same frame, and
    // A, destroyed from its own hook, gets no LateUpdate.
    a.AddComponent<Recorder>("A").onUpdate = [&](Recorder&) {
        b.SetActive(false);
        engine.DestroyImmediate(a);
    };
    b.AddComponent<Recorder>("B");
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start",
                        "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:OnDisable", "A:OnDisable",
                        "A:OnDestroy"}));
    engine.RunFrame();  // nothing more: A is gone, B inactive
    EXPECT_EQ(log.size(), 12u);
}

TEST_F(LifecycleTest, DisabledComponentDelaysStartAndSkipsFrames) {
    SceneObject& a = engine.CreateObject("A");
    auto& r = a.AddComponent<Recorder>("A");
    r.SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"A:Awake", "A:OnEnable", "A:OnDisable"}));
    log.clear();
    r.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyInsideAwakeSkipsTheRestOfTheObject) {
    SceneObject& a = engine.CreateObject("A");
    {
        // Holds Awake back until the scope closes, which leaves time to set onAwake and add A2. A1
        // was never enabled when it destroys the object, so it gets OnDestroy without OnDisable;
        // A2 never woke and gets no hook at all.
        Engine::BuildScope build(engine);
        a.AddComponent<Recorder>("A1").onAwake = [&](Recorder&) { engine.DestroyImmediate(a); };
        a.AddComponent<Recorder>("A2");
    }
    EXPECT_EQ(log, (Log{"A1:Awake", "A1:OnDestroy"}));
    EXPECT_TRUE(a.IsDestroyed());
    engine.RunFrame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LifecycleTest, BuildScopeDefersCreationUntilFieldsAreSet) {
    std::string seen;
    {
        Engine::BuildScope build(engine);
        auto& r = engine.CreateObject("A").AddComponent<Recorder>();
        r.onAwake = [&](Recorder& self) { seen = self.label; };
        r.label = "set by content";
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(seen, "set by content");
}

TEST_F(LifecycleTest, EngineShutdownDestroysEverything) {
    {
        Engine::BuildScope build(engine);
        engine.CreateObject("A").AddComponent<Recorder>("A");
    }
    log.clear();
    // Ends the engine early so that the shutdown hooks can be read while the journal is set. The
    // fixture destroys this member again later, so a new engine has to be built in the same
    // storage.
    engine.~Engine();
    new (&engine) Engine(EngineConfig{.frameLength = 0.02f});
    EXPECT_EQ(log, (Log{"A:OnDisable", "A:OnDestroy"}));
}

}  // namespace

// A deactivation hook that hides a child (a tab panel returning to its default) must still
// leave that child's components disabled: it was active until the parent went.
TEST_F(LifecycleTest, ChildHiddenByParentsDisableHookIsDisabledToo) {
    SceneObject& parent = engine.CreateObject("P");
    SceneObject& child = engine.CreateObject("C", &parent);
    child.AddComponent<Recorder>("C");
    auto& p = parent.AddComponent<Recorder>("P");
    p.onDisable = [&](Recorder&) { child.SetActive(false); };
    engine.RunFrame();
    log.clear();
    parent.SetActive(false);
    engine.RunFrame();
    // P is still inactive, so this enables nothing by itself; C is enabled by the next call, after
    // P.
    child.SetActive(true);
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"P:OnDisable", "C:OnDisable", "P:OnEnable", "C:OnEnable"}));
}

// A hook that destroys a component listed before it on the same object must not make the
// engine skip the component listed after it.
TEST_F(LifecycleTest, SiblingDestroyedInsideAHookSkipsNoOtherComponent) {
    SceneObject& o = engine.CreateObject("O");
    auto& a = o.AddComponent<Recorder>("A");
    auto& b = o.AddComponent<Recorder>("B");
    o.AddComponent<Recorder>("C");
    engine.RunFrame();

    log.clear();
    b.onDisable = [&](Recorder&) { engine.DestroyImmediate(a); };
    o.SetActive(false);
    EXPECT_EQ(log, (Log{"A:OnDisable", "B:OnDisable", "A:OnDestroy", "C:OnDisable"}));
    log.clear();
    engine.RunFrame();
    EXPECT_TRUE(log.empty()) << "nothing runs on an inactive object";

    SceneObject& p = engine.CreateObject("P");
    p.SetActive(false);
    auto& d = p.AddComponent<Recorder>("D");
    // The same rule while waking: D is already enabled when E's Awake destroys it, so D is
    // disabled and destroyed before E reaches its own OnEnable. The object is inactive here, which
    // lets onAwake be set before Awake runs.
    p.AddComponent<Recorder>("E").onAwake = [&](Recorder&) { engine.DestroyImmediate(d); };
    p.AddComponent<Recorder>("F");
    log.clear();
    p.SetActive(true);
    EXPECT_EQ(log, (Log{"D:Awake", "D:OnEnable", "E:Awake", "D:OnDisable", "D:OnDestroy",
                        "E:OnEnable", "F:Awake", "F:OnEnable"}));

    SceneObject& q = engine.CreateObject("Q");
    auto& g = q.AddComponent<Recorder>("G");
    q.AddComponent<Recorder>("H").onDisable = [&](Recorder&) { engine.DestroyImmediate(g); };
    q.AddComponent<Recorder>("I");
    log.clear();
    engine.DestroyImmediate(q);
    // G's own destruction is already under way: it keeps the object's order.
    EXPECT_EQ(log, (Log{"G:OnDisable", "H:OnDisable", "I:OnDisable", "G:OnDestroy", "H:OnDestroy",
                        "I:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingItselfAgainInsideOnDestroyRunsTheHookOnce) {
    SceneObject& a = engine.CreateObject("A");
    a.AddComponent<Recorder>("A1").onDestroy = [&](Recorder& self) {
        engine.DestroyImmediate(self);
    };
    auto& a2 = a.AddComponent<Recorder>("A2");
    // The nested request names the whole object, not just A2, and the test asks for A again below;
    // even so, A1 and A2 are each disabled and destroyed once.
    a2.onDestroy = [&](Recorder& self) { engine.DestroyImmediate(self.GetObject()); };
    log.clear();
    engine.DestroyImmediate(a2);
    engine.DestroyImmediate(a);
    EXPECT_EQ(log, (Log{"A2:OnDisable", "A2:OnDestroy", "A1:OnDisable", "A1:OnDestroy"}));
    engine.RunFrame();
}

// The activity of a whole subtree is up to date before the first hook of a change runs: a
// parent's hook already sees its grandchild go or come, whether the change is an activation or
// a move under an inactive parent, and a hook that moves a descendant out of the way takes it
// out of the walk.
TEST_F(LifecycleTest, HooksSeeTheWholeSubtreesActivityAtOnce) {
    SceneObject& p = engine.CreateObject("P");
    SceneObject& c = engine.CreateObject("C", &p);
    SceneObject& l = engine.CreateObject("L", &c);
    SceneObject& hidden = engine.CreateObject("Q");
    hidden.SetActive(false);
    auto noteLeaf = [&](Recorder&) { log.push_back(l.ActiveInHierarchy() ? "L on" : "L off"); };
    auto& pr = p.AddComponent<Recorder>("P");
    pr.onEnable = pr.onDisable = noteLeaf;
    auto& cr = c.AddComponent<Recorder>("C");
    cr.onEnable = cr.onDisable = noteLeaf;
    l.AddComponent<Recorder>("L");
    engine.RunFrame();

    log.clear();
    p.SetActive(false);
    p.SetActive(true);
    EXPECT_EQ(log, (Log{"P:OnDisable", "L off", "C:OnDisable", "L off", "L:OnDisable", "P:OnEnable",
                        "L on", "C:OnEnable", "L on", "L:OnEnable"}));

    log.clear();
    // Only C's subtree changes activity by moving between an inactive and an active parent, so P,
    // whose own activity stays the same, gets no hook.
    c.GetTransform().SetParent(&hidden.GetTransform());
    c.GetTransform().SetParent(&p.GetTransform());
    EXPECT_EQ(log,
              (Log{"C:OnDisable", "L off", "L:OnDisable", "C:OnEnable", "L on", "L:OnEnable"}));

    log.clear();
    // Replaces the noting callback, so P adds no L entry here. As a root, L is active again before
    // the walk reaches it: C's hook reads it as on, and L never gets OnDisable.
    pr.onDisable = [&](Recorder&) { l.GetTransform().SetParent(nullptr); };
    p.SetActive(false);
    EXPECT_EQ(log, (Log{"P:OnDisable", "C:OnDisable", "L on"}));
    EXPECT_TRUE(l.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy());

    // Hidden by its parent's activation hook, a child is skipped by the walk.
    log.clear();
    // P and C are inactive at this point, so L is disabled by the move itself. It is not enabled
    // along with P, since P's hook hides C first.
    l.GetTransform().SetParent(&c.GetTransform());
    pr.onEnable = [&](Recorder&) { c.SetActive(false); };
    p.SetActive(true);
    EXPECT_EQ(log, (Log{"L:OnDisable", "P:OnEnable"}));
    EXPECT_FALSE(l.ActiveInHierarchy());
    c.SetActive(true);
    EXPECT_TRUE(l.ActiveInHierarchy());
}
