/*
 * Tests a value made of a base and a chain of modifiers. Reading it passes the base through the
 * modifiers in the order they were added, while GetCleanValue returns the base untouched.
 * Depending on how the cascade was built, SetNewValue changes the base and notifies the listeners,
 * or is refused with a logged error; a separate Setter can change the base silently. The later
 * tests use the same chain inside components, with object pointers and influences as values.
 */
#include "framework/values/cascade_modifier.h"

#include <gtest/gtest.h>

#include "framework/catalogues/tags.h"
#include "framework/singletons/reset_for_tests.h"
#include "framework/values/cascade_modifier_test_component.h"
#include "framework/values/cascade_modifiers.h"
#include "framework/values/entity_core.h"
#include "framework/values/influence_core.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Vorn;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

using FloatCascade = CascadeModifier<float>;

// These two do not commute, so a result reveals the order: from 3, adding first gives (3 + 1) * 2
// = 8, doubling first gives 3 * 2 + 1 = 7.
const auto plusOne = [](float x) { return x + 1; };
const auto doubled = [](float x) { return x * 2; };

// A modifier with an owner. Two Scalers share the method but count as different modifiers, since
// the owner is part of the comparison.
struct Scaler {
    float factor = 3;
    float Scale(float x) { return x * factor; }
};

// Builds the whole message, so the comparison also fixes how values are printed: 10.0f has to
// appear as "10", without trailing zeros.
std::string Refusal(const char* from, const char* to) {
    return std::string("Attempt to set new value: change from ") + from + " to " + to +
           ". This Delegate Cascade forbides to change base value";
}

TEST(CascadeTest, AllowedChangeNotifiesAndModifiersApply) {
    FloatCascade cascade(12.0f, true);
    int first = 0, second = 0;
    cascade.AddListenerOnModifierChanged([&first] { ++first; });
    cascade.AddListenerOnModifierChanged([&second] { ++second; });
    cascade.SetNewValue(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(static_cast<float>(cascade), 2);

    Scaler scaler;
    cascade.Add({&scaler, &Scaler::Scale}, 0);
    // 2 * 3 = 6 is worked out on reading; the base below is still 2.
    EXPECT_EQ(static_cast<float>(cascade), 6);
    EXPECT_EQ(cascade.GetCleanValue(), 2);
    EXPECT_EQ(first, 2) << "adding a modifier notifies";
}

TEST(CascadeTest, ForbiddenChangeIsLoggedAndChangesNothing) {
    FloatCascade cascade(1.0f, false);
    int notified = 0;
    cascade.AddListenerOnModifierChanged([&notified] { ++notified; });
    LogCapture log;
    cascade.SetNewValue(10);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{Refusal("1", "10")});
    EXPECT_EQ(cascade.GetCleanValue(), 1);
    EXPECT_EQ(notified, 0);

    // Built without a base value, so the message starts from 0.
    CascadeModifierInt ints(false);
    ints.SetNewValue(-3);
    // The full stop ends the number, so a longer one such as -3.0 followed by more text would not
    // be accepted by accident.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "change from 0 to -3."));
    FloatCascade fractions(0.25f, false);
    fractions.SetNewValue(1.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "change from 0.25 to 1.5."));
}

TEST(CascadeTest, ChainRunsInOrderOfAdditionWhateverThePriority) {
    FloatCascade addFirst(3.0f, true);
    addFirst.Add(plusOne, 0);
    addFirst.Add(doubled, 0);
    EXPECT_EQ(addFirst.CalculateValue(), 8);

    FloatCascade doubleFirst(3.0f, true);
    doubleFirst.Add(doubled, 0);
    doubleFirst.Add(plusOne, 100);
    EXPECT_EQ(doubleFirst.CalculateValue(), 7) << "priority 100 still runs last";
    // Runs the same chain on the given value in place of the base: 10 * 2 + 1 = 21.
    EXPECT_EQ(doubleFirst.CalculateValueWithModifiers(10), 21);

    FloatCascade twice(0.0f, true);
    twice.Add(plusOne, 0);
    twice.Add(plusOne, 0);
    EXPECT_EQ(twice.CalculateValue(), 2) << "the same function may be added twice";
}

TEST(CascadeTest, RemoveTakesTheFirstEqualModifierAndAlwaysNotifies) {
    FloatCascade cascade(3.0f, true);
    Scaler a, b;
    cascade.Add({&a, &Scaler::Scale}, 0);
    cascade.Add(plusOne, 0);
    cascade.Add({&a, &Scaler::Scale}, 0);
    int notified = 0;
    cascade.AddListenerOnModifierChanged([&notified] { ++notified; });

    // Same method but another owner, so nothing matches; the listener is told all the same, and
    // the chain still gives 3 * 3 + 1 = 10, then 30.
    cascade.Remove({&b, &Scaler::Scale});
    EXPECT_EQ(notified, 1) << "nothing removed still notifies";
    EXPECT_EQ(cascade.ModifierCount(), 3) << "another owner is another modifier";
    EXPECT_EQ(cascade.CalculateValue(), (3 * 3 + 1) * 3);

    cascade.Remove({&a, &Scaler::Scale});
    EXPECT_EQ(notified, 2);
    // Leaves plusOne followed by Scale, which gives 12. Had the last equal modifier gone instead,
    // the result would be 3 * 3 + 1 = 10.
    EXPECT_EQ(cascade.CalculateValue(), (3 + 1) * 3) << "the first one went";
}

TEST(CascadeTest, ObserversAreRemovedFromTheEnd) {
    FloatCascade cascade(0.0f, true);
    std::vector<int> calls;
    auto* record = &calls;
    auto one = [record] { record->push_back(1); };
    auto two = [record] { record->push_back(2); };
    cascade.AddListenerOnModifierChanged(one);
    cascade.AddListenerOnModifierChanged(two);
    cascade.AddListenerOnModifierChanged(one);
    // Listeners stand as one, two, one. Removing the last match leaves 1, 2; removing the first
    // would have left 2, 1.
    cascade.RemoveListenerOnModifierChanged(one);
    // This one was never added, so removing it changes nothing.
    cascade.RemoveListenerOnModifierChanged([record] { record->push_back(3); });
    cascade.SetNewValue(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

struct Chain {
    FloatCascade* cascade;
    int added = 0;
    float GrowOnce(float x) {
        // The post-increment makes only the first call add a modifier; later calls just multiply.
        if (added++ == 0) cascade->Add(plusOne, 0);
        return x * 10;
    }
};

TEST(CascadeTest, ModifierAddedDuringTheCalculationRunsInIt) {
    FloatCascade cascade(2.0f, true);
    Chain chain{&cascade};
    cascade.Add({&chain, &Chain::GrowOnce}, 0);
    // GrowOnce turns 2 into 20 and appends plusOne, which still runs in this pass and gives 21.
    // The calculation therefore has to cope with its chain growing while it walks it. The second
    // pass adds nothing and gives 21 again.
    EXPECT_EQ(cascade.CalculateValue(), 21);
    EXPECT_EQ(cascade.ModifierCount(), 2) << "the chain grew for good";
    EXPECT_EQ(cascade.CalculateValue(), 21);
}

TEST(CascadeTest, SetterChangesTheBaseSilentlyAndFollowsItsCascade) {
    FloatCascade::Setter setter;
    // The constructor connects the caller's setter to this cascade. The public SetNewValue stays
    // refused, so only the holder of the setter can change the base.
    FloatCascade owned(5.0f, setter);
    int notified = 0;
    owned.AddListenerOnModifierChanged([&notified] { ++notified; });
    LogCapture log;
    owned.SetNewValue(1);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{Refusal("5", "1")});

    setter(7);
    EXPECT_EQ(owned.GetCleanValue(), 7);
    EXPECT_EQ(notified, 0);

    // Moving has to redirect the setter to the new object, or the next call would change a cascade
    // that has been moved from.
    FloatCascade moved = std::move(owned);
    setter(8);
    EXPECT_EQ(moved.GetCleanValue(), 8) << "the setter follows a moved cascade";
    // The copy takes the value 8 but not the connection, so the setter's 9 reaches only the moved
    // cascade.
    FloatCascade copy = moved;
    setter(9);
    EXPECT_EQ(copy.GetCleanValue(), 8) << "a copy is a cascade of its own";
    EXPECT_EQ(moved.GetCleanValue(), 9);
}

TEST(CascadeTest, SetterOutlivingItsCascadeDoesNothing) {
    FloatCascade::Setter setter;
    { FloatCascade gone(1.0f, setter); }
    setter(3);  // must not touch freed memory
}

TEST(CascadeTest, SceneObjectCascadeNamesObjectsInItsRefusal) {
    Platform::Engine engine;
    Platform::SceneObject& box = engine.CreateObject("Box");
    CascadeModifierSceneObject cascade(false);
    LogCapture log;
    // The base starts as a null pointer, which the message prints as "null", while an object is
    // printed by its name.
    cascade.SetNewValue(&box);
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{Refusal("null", "Box")});
}

TEST(CascadeTest, TestComponentTriesEveryCascadeWhenItFirstRuns) {
    ResetFrameworkForTests();
    Platform::Engine engine;
    LogCapture log;
    auto& test = engine.CreateObject("Cascades").AddComponent<CascadeModifierTest>();
    // The component tries its cascades during this frame, so the log must already be capturing.
    // The comparison covers the order of the errors as well as their text.
    engine.RunFrame();
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{Refusal("1", "10"), Refusal("0", "1"), Refusal("0", "10")}));
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"3"});
    EXPECT_EQ(test.unforbiddenCascade.GetCleanValue(), 2);

    test.SetNewValue(4);
    EXPECT_EQ(test.cascadeWithSetFunc.GetCleanValue(), 4);
    test.AddModifier(doubled);
    // Forbidding changes of the base does not forbid modifiers.
    EXPECT_EQ(test.cascadeFloatForbidden.ModifierCount(), 1);
}

struct Counter {
    int seen = 0;
    Influence Count(Influence in) {
        ++seen;
        // The cast throws unless the value holds exactly an int, so influences sent through this
        // modifier must carry one.
        in.value = std::any_cast<int>(in.value) + 1;
        return in;
    }
};

struct Resistance : InfluenceCore {};

TEST(CascadeTest, InfluencesRunThroughTheChain) {
    Platform::Engine engine;
    auto& core = engine.CreateObject("Unit").AddComponent<Resistance>();
    Counter first, second;
    int last = 0;
    auto* lastSeen = &last;
    core.cascadeModifier.Add({&first, &Counter::Count}, 0);
    core.cascadeModifier.Add({&second, &Counter::Count}, 0);
    // Added last, so it sees what both counters made of the value: 5 becomes 6, then 7.
    core.cascadeModifier.Add(
        [lastSeen](Influence in) {
            *lastSeen = std::any_cast<int>(in.value);
            return in;
        },
        0);
    core.Impact(Influence{"fire", 5, nullptr});
    EXPECT_EQ(first.seen, 1);
    EXPECT_EQ(second.seen, 1);
    EXPECT_EQ(last, 7) << "each modifier receives the previous one's result";

    auto& entity = engine.CreateObject("Entity").AddComponent<EntityCore>();
    // Only "fire" gets a processor. The two calls below check that an influence with an entry and
    // one without both pass through without an exception.
    entity.influenceProcessors.emplace("fire", CascadeModifier<Influence>(false));
    entity.Impact(Influence{"fire", 1, nullptr});
    entity.Impact(Influence{"ice", 1, nullptr});
    Tags tags({"fire", "ice"});
    EXPECT_EQ(tags.tags.size(), 2u);
}

}  // namespace
