// Abilities and bonuses given by a controller through the legacy pool manager.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/components/ability_controller.h"
#include "framework/components/bonus_base_upgrader.h"
#include "framework/components/bonus_empty.h"
#include "framework/components/bonus_example.h"
#include "framework/components/skill_base.h"
#include "framework/pool/pool_manager.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using namespace Platform;
using Vorn::AbilityBase;
using Vorn::AbilityController;
using Strings = std::vector<std::string>;

/// A bonus that writes "<unit> on" and "<unit> off" into a shared log.
struct RecordingBonus : Vorn::BonusBase {
    // Not owned. Template() points it at the fixture's log, and the copies made from a template
    // write to that same log.
    Strings* log = nullptr;
    // The unit's name is part of the entry, so a test can tell which controller's unit the bonus
    // was given to.
    void ActivateBonus() override { log->push_back(unit->Name() + " on"); }
    void DeactivateBonus() override { log->push_back(unit->Name() + " off"); }
};

// The skill counterpart of RecordingBonus. Its entries carry no unit name, since the tests give
// skills to one unit.
struct RecordingSkill : Vorn::SkillBase {
    Strings* log = nullptr;
    void ActivateSkill() override { log->push_back("skill on"); }
    void DeactivateSkill() override { log->push_back("skill off"); }
};

/// A user's ability on the bare base: it knows nothing of being at work.
struct RecordingAbility : AbilityBase {
    Strings* log = nullptr;
    void Activate(SceneObject&) override { log->push_back("ability on"); }
    void Deactivate() override { log->push_back("ability off"); }
};

/// Frames of 0.1 s, a pool manager, and a unit with a controller.
class AbilityTest : public ::testing::Test {
protected:
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    // Builds a template object holding one ability of type A and returns that ability. Tests pass
    // its object to ActivateAbility, which works on copies, so the template's settings have to be
    // in place before the activation.
    template <class A = RecordingBonus>
    A& Template(const std::string& name, AbilityBase::AbilityInteractionType type,
                float duration = 0) {
        return engine.CreateTemplate(name).AddComponentWith<A>([&](A& a) {
            a.abilityInteractionType = type;
            // BonusEmpty and BonusExample have no log member; the check lets the same helper build
            // them too.
            if constexpr (requires { a.log; }) a.log = &log;
            // Skills and bare abilities have no duration, so the argument is ignored for them. For
            // a bonus, 0 means that it does not end by itself.
            if constexpr (std::is_base_of_v<Vorn::BonusBase, A>) a.bonusDuration = duration;
        });
    }
    // Lists the live copies under the controller's holder. The result is a snapshot: it has to be
    // taken again after a frame in which copies may have gone.
    std::vector<SceneObject*> Held() const {
        std::vector<SceneObject*> out;
        // A child already destroyed can still hang under the holder, so it is filtered out here.
        for (Transform* t : controller.AbilityParent()->GetTransform().Children())
            if (!t->GetObject().IsDestroyed()) out.push_back(&t->GetObject());
        return out;
    }

    // Clean before the members below make the pool manager.
    struct Clean {
        Clean() {
            Vorn::ResetFrameworkForTests();
            Log::SetConsole(false);
        }
    } clean;
    Engine engine{EngineConfig{.frameLength = 0.1f}};
    // The controller gets its copies through this manager; with the manager gone, ActivateAbility
    // returns null.
    Vorn::PoolManager& pool = engine.CreateObject("Pool").AddComponent<Vorn::PoolManager>();
    SceneObject& unit = engine.CreateObject("Unit");
    AbilityController& controller = unit.AddComponent<AbilityController>();
    Strings log;
};

TEST_F(AbilityTest, TheControllerMakesItsHolderAndActivatesItsStartingAbilities) {
    auto& shield = Template("Shield", AbilityBase::AbilityInteractionType::single);
    SceneObject& other = engine.CreateObject("Other");
    // Placed before the controller is added, because the starting abilities are copied during that
    // call and the copy is expected at the unit's position.
    other.GetTransform().SetPosition({5, 0, 0});
    // The list is filled in the setup callback, so it is there when the controller starts. No
    // frame is run in this test: holder, copy and activation must all be done when the call
    // returns.
    other.AddComponentWith<AbilityController>(
        [&](AbilityController& c) { c.startedAbilitiesTemplates = {&shield}; });

    SceneObject* holder = other.GetComponent<AbilityController>()->AbilityParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "AbilityParent");
    EXPECT_EQ(holder->GetTransform().Parent(), &other.GetTransform());
    ASSERT_EQ(holder->GetTransform().Children().size(), 1u);
    SceneObject& copy = holder->GetTransform().Children()[0]->GetObject();
    EXPECT_EQ(copy.Name(), "Shield(Clone)");
    EXPECT_EQ(copy.GetTransform().Position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(log, (Strings{"Other on"}));
}

TEST_F(AbilityTest, ASingleAbilityReplacesTheOlderCopyAPluralOneStacks) {
    struct Case {
        AbilityBase::AbilityInteractionType type;
        Strings log;
        size_t held;
    };
    // For a single ability the second activation first turns the older copy off, which gives on,
    // off, on. Plural copies do not touch one another, which gives on, on.
    const Case cases[] = {
        {AbilityBase::AbilityInteractionType::single, {"Unit on", "Unit off", "Unit on"}, 1},
        {AbilityBase::AbilityInteractionType::plural, {"Unit on", "Unit on"}, 2},
    };
    for (const Case& c : cases) {
        log.clear();
        // A fresh template for each pass; the holder is empty again by then, because the pass
        // before ended with its copies deactivated and one frame run.
        auto& t = Template("Boost", c.type);
        controller.ActivateAbility(t.GetObject());
        controller.ActivateAbility(t.GetObject());
        EXPECT_EQ(log, c.log);
        engine.RunFrame();  // a deactivated bonus goes at the end of the frame
        EXPECT_EQ(Held().size(), c.held);
        // Deactivating marks a bonus for destruction at the end of the frame, so the loop can walk
        // its snapshot without objects vanishing under it.
        for (SceneObject* o : Held()) {
            EXPECT_TRUE(o->ActiveSelf());
            controller.DeactivateAbility(*o->GetComponent<AbilityBase>());
        }
        engine.RunFrame();
        EXPECT_TRUE(Held().empty());
    }
}

// Copies replaced earlier in the frame (a bonus awaiting its destruction) or for good (a skill
// keeps its object) are not the copy to replace: the one still at work is.
TEST_F(AbilityTest, ThreeActivationsOfASingleAbilityInOneFrameLeaveOneAtWork) {
    auto& bonus = Template("Boost", AbilityBase::AbilityInteractionType::single);
    auto& skill = Template<RecordingSkill>("Dash", AbilityBase::AbilityInteractionType::single);
    auto& ability = Template<RecordingAbility>("Aura", AbilityBase::AbilityInteractionType::single);
    struct Case {
        const SceneObject* templ;
        Strings log;
        size_t held;
    };
    // The logs have the same pattern for the three kinds, but the objects left differ: a replaced
    // bonus is destroyed, so 1 of 3 stays, while replaced skills and bare abilities keep their
    // objects, so 3 stay.
    const Case cases[] = {
        {&bonus.GetObject(), {"Unit on", "Unit off", "Unit on", "Unit off", "Unit on"}, 1},
        {&skill.GetObject(), {"skill on", "skill off", "skill on", "skill off", "skill on"}, 3},
        {&ability.GetObject(),
         {"ability on", "ability off", "ability on", "ability off", "ability on"},
         3},
    };
    for (const Case& c : cases) {
        log.clear();
        // No frame runs between the activations, so the third one meets two older copies, one of
        // them already off. Picking that one would log a wrong "off" or leave two at work.
        for (int i = 0; i < 3; ++i)
            controller.ActivateAbility(*c.templ);
        EXPECT_EQ(log, c.log);
        engine.RunFrame();
        size_t held = 0, atWork = 0;
        for (SceneObject* o : Held()) {
            // The controller holds the copies of earlier passes as well. Position 0 as the start
            // of rfind makes it a test for the prefix.
            if (o->Name().rfind(c.templ->Name(), 0) != 0) continue;  // copies: "<name>(Clone)"
            ++held;
            // Adds 1 for a copy at work and 0 for a replaced one.
            atWork += o->GetComponent<AbilityBase>()->IsActivated();
        }
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(atWork, 1u);
    }
}

TEST_F(AbilityTest, AnAbilityKeptOutOfTheHolderStillReplacesTheHeldOne) {
    auto& t = Template("Shield", AbilityBase::AbilityInteractionType::single);
    controller.ActivateAbility(t.GetObject());
    // With false the copy is not put under the holder, hence the null parent below. The controller
    // must still find the held copy and turn it off.
    AbilityBase* loose = controller.ActivateAbility(t.GetObject(), false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetTransform().Parent(), nullptr);
    EXPECT_EQ(log, (Strings{"Unit on", "Unit off", "Unit on"}));
    engine.RunFrame();
    // The replaced copy was the one object in the holder and went at the end of the frame; the
    // loose copy was not counted there.
    EXPECT_TRUE(Held().empty());
    EXPECT_TRUE(loose->IsActiveAndEnabled());
}

TEST_F(AbilityTest, AReplacedSkillIsDeactivatedButKeepsItsObject) {
    auto& t = Template<RecordingSkill>("Dash", AbilityBase::AbilityInteractionType::single);
    controller.ActivateAbility(t.GetObject());
    controller.ActivateAbility(t.GetObject());
    engine.RunFrame();
    EXPECT_EQ(log, (Strings{"skill on", "skill off", "skill on"}));
    // Both copies remain: a skill that is turned off is not destroyed as a bonus is.
    EXPECT_EQ(Held().size(), 2u);
}

TEST_F(AbilityTest, ABonusEndsItselfAfterItsDurationOfGameTimeOrNeverWithoutOne) {
    auto& timed = Template("Timed", AbilityBase::AbilityInteractionType::plural, 3);
    auto& lasting = Template("Lasting", AbilityBase::AbilityInteractionType::plural, 0);
    controller.ActivateAbility(timed.GetObject());
    controller.ActivateAbility(lasting.GetObject());
    // 29 frames of 0.1 s bring game time to 2.9 s, one frame short of the timed bonus's 3 s.
    engine.RunFrames(29);
    engine.GetTime().SetTimeScale(0);  // game time stands: so does the end
    engine.RunFrames(20);
    engine.GetTime().SetTimeScale(1);
    EXPECT_EQ(Held().size(), 2u);
    engine.RunFrame();  // 3 s of game time
    // Both bonuses came on at once, and the single "off" belongs to the timed one, as the name of
    // the remaining copy confirms.
    EXPECT_EQ(log, (Strings{"Unit on", "Unit on", "Unit off"}));
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0]->Name(), "Lasting(Clone)");
    // Another 20 s of game time: a duration of 0 sets no end.
    engine.RunFrames(200);
    EXPECT_EQ(Held().size(), 1u);
}

TEST_F(AbilityTest, ADurationSetAfterActivationIsStoredWithAnErrorAndTheEndStays) {
    auto& t = Template("Timed", AbilityBase::AbilityInteractionType::plural, 1);
    {
        LogCapture quiet;
        t.SetBonusDuration(2);  // a template has no unit: silent
        EXPECT_TRUE(quiet.Entries().empty());
    }
    // The copy takes over the template's duration, which is 2 by now and no longer the 1 given to
    // Template().
    auto* bonus = static_cast<Vorn::BonusBase*>(controller.ActivateAbility(t.GetObject()));
    LogCapture capture;
    // The end was scheduled at activation. The new value is stored and read back as 10, but the
    // running schedule is not moved.
    bonus->SetBonusDuration(10);
    EXPECT_EQ(bonus->GetBonusDuration(), 10);
    EXPECT_EQ(capture.Count(LogLevel::Error,
                            "Duration is refreshed, but it will not be applyed to current bonus "
                            "lifetime"),
              1);
    // 20 frames of 0.1 s reach the scheduled end at 2 s; an end at 10 s would need 100 frames.
    engine.RunFrames(20);
    EXPECT_TRUE(Held().empty());  // ended at 2 s
}

TEST_F(AbilityTest, ActivationStartListenersRunFirstAndTheUpgraderHooksIn) {
    auto& t = Template<Vorn::BonusEmpty>("Empty", AbilityBase::AbilityInteractionType::plural);
    // Added to the template's object, so the copy brings its own upgrader, which ties itself to
    // the bonus beside it.
    t.GetObject().AddComponent<Vorn::BonusBaseUpgrader>();
    auto* bonus = static_cast<Vorn::BonusBase*>(controller.ActivateAbility(t.GetObject()));
    ASSERT_NE(bonus, nullptr);
    auto* upgrader = bonus->GetComponent<Vorn::BonusBaseUpgrader>();
    EXPECT_EQ(upgrader->Bonus(), bonus);
    EXPECT_EQ(bonus->onActivationStart.Count(), 1);
    EXPECT_EQ(upgrader->recieveUpgradeDataMode,
              Vorn::BonusBaseUpgrader::RecieveUpgradeDataMode::dataCore);
    // Destroyed at once and not at the end of the frame, so the removal of its listener can be
    // checked right away. The bonus outlives its upgrader here.
    engine.DestroyImmediate(*upgrader);
    EXPECT_EQ(bonus->onActivationStart.Count(), 0);
}

TEST_F(AbilityTest, TheExampleBonusMovesItsUnitEveryTwoSecondsAndHomeAtTheEnd) {
    auto& t = Template<Vorn::BonusExample>("Jumper", AbilityBase::AbilityInteractionType::single);
    // Set on the template before activation; Template() had left it at 0, which would let the
    // bonus run on without an end.
    t.bonusDuration = 5;
    controller.ActivateAbility(t.GetObject());
    std::vector<Vec3> places;
    // 49 frames are 4.9 s, which stops just before the end at 5 s, when the unit goes home.
    for (int frame = 0; frame < 49; ++frame) {
        engine.RunFrame();
        Vec3 p = unit.GetTransform().Position();
        // Records a place just when it differs from the one before, so the list holds the jumps
        // and not 49 equal entries.
        if (places.empty() || !(places.back() == p)) places.push_back(p);
    }
    ASSERT_GE(places.size(), 2u);  // jumps at 0, 2 and 4 s (two may coincide)
    for (Vec3 p : places)
        for (float v : {p.x, p.y, p.z}) {
            // The jumps are random, so the test checks their bounds: whole coordinates from 0 to
            // 9.
            EXPECT_EQ(v, std::floor(v));
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 10);
        }
    // These two frames pass the 5 s mark; the unit must be back at the origin, where it stood on
    // activation.
    engine.RunFrames(2);
    EXPECT_EQ(unit.GetTransform().Position(), (Vec3{0, 0, 0}));
}

TEST_F(AbilityTest, WithoutAPoolManagerNoAbilityIsMadeAndTheFaultIsSaid) {
    auto& t = Template("Shield", AbilityBase::AbilityInteractionType::single);
    // Removed immediately, so the manager is already gone at the next call.
    engine.DestroyImmediate(pool.GetObject());
    LogCapture errors;
    EXPECT_EQ(controller.ActivateAbility(t.GetObject()), nullptr);
    // One failed activation gives exactly one error, and the holder stays empty.
    EXPECT_EQ(errors.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Held().empty());
}

}  // namespace
