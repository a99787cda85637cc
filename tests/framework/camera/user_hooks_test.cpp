// A user's class on any framework base may override a frame hook and call its base's: the hook
// keeps being called every frame the lifecycle says, as in every engine a user knows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/camera/rotator.h"
#include "framework/components/ability_base.h"
#include "framework/components/bonus_base.h"
#include "framework/components/event_hook_base.h"
#include "framework/components/skill_base.h"
#include "framework/pool/blank.h"
#include "framework/singletons/reset_for_tests.h"
#include "framework/singletons/singletone_base.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/gui_system.h"

using namespace Platform;

namespace {

struct Counts {
    int fixed = 0, update = 0, late = 0, gui = 0;
    bool operator==(const Counts&) const = default;
};

// GoogleTest prints both sides with this when two Counts differ.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{fixed " << c.fixed << ", update " << c.update << ", late " << c.late << ", gui "
               << c.gui << "}";
}

// Overrides every frame hook and calls the base's first, as a user writes it.
template <class Base>
struct Counting : Base {
    // Raised after the base's hook returns, so a count stands for a completed call. RowOf needs
    // this member by name.
    Counts counts;
    void FixedUpdate() override {
        Base::FixedUpdate();
        ++counts.fixed;
    }
    void Update() override {
        Base::Update();
        ++counts.update;
    }
    void LateUpdate() override {
        Base::LateUpdate();
        ++counts.late;
    }
    void OnGUI() override {
        Base::OnGUI();
        ++counts.gui;
    }
};

struct PlainAbility : Vorn::AbilityBase {
    void Activate(SceneObject&) override {}
    void Deactivate() override {}
};
struct PlainBonus : Vorn::BonusBase {
    void ActivateBonus() override {}
    void DeactivateBonus() override {}
};
struct PlainSkill : Vorn::SkillBase {
    void ActivateSkill() override {}
    void DeactivateSkill() override {}
};
struct PlainHook : Vorn::EventHookBase {};
// Declared ahead because the singleton base takes the final class as its template argument, while
// Counting has to sit between the two.
struct UserSingleton;
struct PlainSingleton : Vorn::SingletoneBase<UserSingleton> {
    void AwakeInitialization() override {}
};
struct UserSingleton : Counting<PlainSingleton> {};

// Only Update, handing every other frame to the base: the base's part must not end it.
struct Steering : Component {
    int steered = 0, idle = 0;
    void Update() override {
        if (GetTime().FrameCount() % 2 == 0) {
            ++idle;
            Component::Update();
            return;
        }
        ++steered;
    }
};

struct Row {
    const char* base;
    // Adds the component and returns its counters by reference, valid only while that component
    // lives.
    std::function<Counts&(SceneObject&)> add;
    // Reaches the counters of a component already on the object, such as an instantiated copy. The
    // object must have one, as the lookup is not checked for null.
    std::function<Counts&(SceneObject&)> find;
    bool copies = true;  // a later copy of a singleton destroys itself
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.base;
}

template <class T>
Row RowOf(const char* base, bool copies = true) {
    // The type T survives only inside these captureless lambdas, which lets rows for different
    // bases share one parameter type.
    return {base, [](SceneObject& o) -> Counts& { return o.AddComponent<T>().counts; },
            [](SceneObject& o) -> Counts& { return o.GetComponent<T>()->counts; }, copies};
}

class UserHooksTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        engine.System<GuiSystem>();
    }
    // Runs before the fixture's members are destroyed, so the framework is reset while the engine
    // still exists. The reset before a test comes from clean, which is declared ahead of engine
    // for that reason.
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    struct CleanFramework {
        CleanFramework() { Vorn::ResetFrameworkForTests(); }
    } clean;
    // One physics step per frame.
    Engine engine{EngineConfig{.frameLength = 0.02, .fixedDeltaTime = 0.02}};
};

// One call per hook per frame holds for FixedUpdate only because the frame and the physics step
// are both 0.02 s long.
Counts Times(int n) {
    return {n, n, n, n};
}

TEST_P(UserHooksTest, EveryHookRunsEveryFrameThroughTheLifecycle) {
    SceneObject& object = engine.CreateObject("Unit");
    Counts& c = GetParam().add(object);
    engine.RunFrames(3);
    EXPECT_EQ(c, Times(3)) << "frames after Start";

    // The component under test was added last, so it is at the back of the list.
    auto* component = dynamic_cast<Component*>(object.Components().back().get());
    component->SetEnabled(false);
    engine.RunFrames(2);
    // Frames missed while disabled or inactive are not made up for later: the counts go 3, then 3
    // + 2 = 5, then 5 + 2 = 7.
    EXPECT_EQ(c, Times(3)) << "disabled";
    component->SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_EQ(c, Times(5)) << "enabled again";

    object.SetActive(false);
    engine.RunFrame();
    object.SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(c, Times(7)) << "object deactivated and activated again";
}

// Added while the game runs, from another component's Update, and copied from a template.
TEST_P(UserHooksTest, AComponentAddedOrCopiedAtRunTimeRunsFromTheNextFrame) {
    struct Spawner : Component {
        std::function<void()> then;
        void Update() override {
            // Empties the callback before calling it, so it runs once and later updates do
            // nothing.
            if (then) std::exchange(then, nullptr)();
        }
    };
    engine.RunFrame();
    Counts* added = nullptr;
    engine.CreateObject("Spawner").AddComponent<Spawner>().then = [&] {
        added = &GetParam().add(engine.CreateObject("Late"));
    };
    engine.RunFrame();
    ASSERT_NE(added, nullptr);
    engine.RunFrames(3);
    // Exactly 3, so the frame in which the component was added counts for none of its hooks, not
    // even those that come after Update.
    EXPECT_EQ(*added, Times(3));

    // A copied singleton would destroy itself and leave the reference taken below dangling.
    if (!GetParam().copies) return;
    SceneObject& templ = engine.CreateTemplate("Template");
    GetParam().add(templ);
    // The reference from add belongs to the template, so the copy's own counters are looked up.
    // Made between frames, the copy runs in all four that follow.
    Counts& copied = GetParam().find(engine.Instantiate(templ));
    engine.RunFrames(4);
    EXPECT_EQ(copied, Times(4)) << "a copy of a template";
}

INSTANTIATE_TEST_SUITE_P(FrameworkBases, UserHooksTest,
                         ::testing::Values(RowOf<Counting<Component>>("Component"),
                                           RowOf<Counting<Vorn::Rotator>>("Rotator"),
                                           RowOf<Counting<PlainAbility>>("AbilityBase"),
                                           RowOf<Counting<PlainBonus>>("BonusBase"),
                                           RowOf<Counting<PlainSkill>>("SkillBase"),
                                           RowOf<Counting<PlainHook>>("EventHookBase"),
                                           RowOf<UserSingleton>("SingletoneBase", false),
                                           RowOf<Counting<Blank>>("Blank")),
                         [](const ::testing::TestParamInfo<Row>& tested) {
                             return std::string(tested.param.base);
                         });

TEST(UserHooks, AnOverrideThatHandsIdleFramesToTheBaseKeepsSteering) {
    Log::SetConsole(false);
    Engine engine;
    Steering& s = engine.CreateObject("Car").AddComponent<Steering>();
    engine.RunFrames(10);
    // A total of ten shows that no frame lost its Update. Ten consecutive frame numbers hold five
    // odd and five even ones, hence the 5 below.
    EXPECT_EQ(s.steered + s.idle, 10);
    EXPECT_EQ(s.steered, 5);
}

}  // namespace
