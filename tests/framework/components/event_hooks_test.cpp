// Firing rules of the event hooks that need no physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/components/event_hook_frequency_divider.h"
#include "framework/components/event_hook_frequency_multiplyer.h"
#include "framework/components/event_hook_on_activate.h"
#include "framework/components/event_hook_on_disable.h"
#include "framework/components/event_hook_on_enable.h"
#include "framework/components/event_hook_on_messenger_event.h"
#include "framework/components/event_hook_on_messenger_event_int.h"
#include "framework/components/event_hook_on_particle_system_stopped.h"
#include "framework/messenger/messenger.h"
#include "hook_fixture.h"
#include "platform/animation/particle_system.h"

namespace HookTesting {
namespace {

using Vorn::MessengerMode;

TEST_F(HookTest, EnableAndDisableHooksFireOnEachChangeTheDisableHookWhileGoingInactive) {
    // Three firings come from this hook: at creation, when its object goes active again and when
    // the component is enabled again. The two switches to off add none.
    auto& on = Hook<Vorn::EventHookOnEnable>();
    EXPECT_EQ(counter.Count(), 1);  // activated with its creation
    on.GetObject().SetActive(false);
    on.GetObject().SetActive(true);
    on.SetEnabled(false);
    on.SetEnabled(true);
    EXPECT_EQ(counter.Count(), 3);

    // Clearing the times sets the count back to 0 for the second hook.
    counter.times.clear();
    auto& off = Hook<Vorn::EventHookOnDisable>();
    off.GetObject().SetActive(false);  // inactive by the time it fires: fires all the same
    off.GetObject().SetActive(true);
    // The second firing: disabling the component counts just as deactivating its object did.
    // Switching the object on in between fires nothing.
    off.SetEnabled(false);
    EXPECT_EQ(counter.Count(), 2);
    engine.DestroyImmediate(off.GetObject());  // already disabled: no further firing
    EXPECT_EQ(counter.Count(), 2);
}

TEST_F(HookTest, AnInactiveOrDisabledHookDoesNotFire) {
    // In multiple mode the second round could fire as well, so a count that stays at 3 is due to
    // the disabled state and not to the single use.
    auto& activate = Hook<Vorn::EventHookOnActivate>(
        [](auto& h) { h.activateMode = Vorn::EventHookOnActivate::ActivateMode::multiple; });
    // With a count of 1 each event received fires, so one call per round is enough.
    auto& divider =
        Hook<Vorn::EventHookFrequencyDivider>([](auto& h) { h.recievedEventsCount = 1; });
    auto& messenger =
        Hook<Vorn::EventHookOnMessengerEvent>([](auto& h) { h.SetEventName("PING"); });
    auto fireAll = [&] {
        activate.TryActivate();
        divider.RecieveEvent();
        Vorn::Messenger<>::Broadcast("PING", MessengerMode::DONT_REQUIRE_LISTENER);
    };
    fireAll();
    EXPECT_EQ(counter.Count(), 3);

    // Two hooks are stopped by disabling the component and one by deactivating its object; both
    // ways must silence a hook.
    activate.SetEnabled(false);
    divider.GetObject().SetActive(false);
    messenger.SetEnabled(false);
    fireAll();
    EXPECT_EQ(counter.Count(), 3);
    EXPECT_TRUE(activate.TryActivate());  // suppressed, but activated all the same
}

TEST_F(HookTest, TheDividerFiresOncePerCountAndCarriesTheRemainder) {
    struct Case {
        int count;
        std::vector<int> values;
        std::vector<int> firedAfter;  // the running number of firings after each call
        int remainder;
    };
    // The third row runs like this with a count of 2: 1 is kept; 1 + 2 = 3 fires and leaves 1; 1 +
    // 1 = 2 fires and leaves 0; the last 1 is kept as the remainder. In the second row 7 fires
    // once and leaves 7 mod 3 = 1.
    const Case cases[] = {
        {3, {1, 1, 1}, {0, 0, 1}, 0},
        {3, {7}, {1}, 1},  // far past the count: still one firing
        {2, {1, 2, 1, 1}, {0, 1, 2, 2}, 1},
        {0, {1, 1}, {1, 2}, 0},  // a count below 1 counts as 1 instead of dividing by zero
    };
    for (const Case& c : cases) {
        counter.times.clear();
        // A new hook for each case, so no remainder is carried from one case into the next.
        auto& h = Hook<Vorn::EventHookFrequencyDivider>(
            [&](auto& d) { d.recievedEventsCount = c.count; });
        std::vector<int> fired;
        for (int v : c.values) {
            h.RecieveEvent(v);
            fired.push_back(counter.Count());
        }
        EXPECT_EQ(fired, c.firedAfter) << "count " << c.count;
        EXPECT_EQ(h.currentEventsRecieved, c.remainder) << "count " << c.count;
    }
}

TEST_F(HookTest, TheMultiplierFiresItsCountAtTheDelayOrAllAtOnce) {
    auto& spaced = Hook<Vorn::EventHookFrequencyMultiplyer>([](auto& h) {
        h.callEventsCount = 3;
        h.delayBetweenEvents = 0.5f;
    });
    spaced.Activate();
    EXPECT_EQ(counter.Count(), 1);  // the first firing is inside the call
    engine.RunFor(2);
    // Three firings 0.5 s apart, the first at time 0 inside Activate() and the others from later
    // frames.
    EXPECT_EQ(Tenths(counter.times), (std::vector<long>{0, 5, 10}));

    counter.times.clear();
    // With the default delay the three firings come inside the call itself, so no frame is needed.
    // The second activation adds its own three, which makes 6.
    auto& burst = Hook<Vorn::EventHookFrequencyMultiplyer>([](auto& h) { h.callEventsCount = 3; });
    burst.Activate();
    burst.Activate();  // side by side
    EXPECT_EQ(counter.Count(), 6);
}

TEST_F(HookTest, TheActivateHookFiresOnceUntilAllowedOrEveryTimeInMultipleMode) {
    using Mode = Vorn::EventHookOnActivate::ActivateMode;
    auto& h = Hook<Vorn::EventHookOnActivate>();
    // The elements of a braced list are evaluated from left to right, so the first call is the one
    // that succeeds.
    std::vector<bool> results{h.TryActivate(), h.TryActivate()};
    // Lets the hook be activated once more without changing its mode.
    h.AllowActivation();
    results.push_back(h.TryActivate());
    h.ChangeActivateMode(Mode::multiple);
    results.push_back(h.TryActivate());
    results.push_back(h.TryActivate());
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, true, true}));
    // Four of the five calls succeeded, and each success fired once.
    EXPECT_EQ(counter.Count(), 4);
}

TEST_F(HookTest, MessengerHooksListenFromCreationToDestruction) {
    auto& plain = Hook<Vorn::EventHookOnMessengerEvent>([](auto& h) { h.SetEventName("PING"); });
    auto& numbered = Hook<Vorn::EventHookOnMessengerEventInt>([](auto& h) {
        h.eventName = "LEVEL";
        h.num = 3;
    });
    Vorn::Messenger<>::Broadcast("PING");
    // The hook for numbers fires when the argument equals its num. Of 1, 3, 5, 3 two match, and
    // with the one PING that makes 3.
    for (int arg : {1, 3, 5, 3})
        Vorn::Messenger<int>::Broadcast("LEVEL", arg);
    EXPECT_EQ(counter.Count(), 3);

    // Watches the destruction: a listener that could not be removed would show up here as an
    // error.
    LogCapture log;
    engine.DestroyImmediate(plain.GetObject());
    engine.DestroyImmediate(numbered.GetObject());
    // No listener is left for either event, so the broadcasts must not require one.
    Vorn::Messenger<>::Broadcast("PING", MessengerMode::DONT_REQUIRE_LISTENER);
    Vorn::Messenger<int>::Broadcast("LEVEL", 3, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(counter.Count(), 3);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(HookTest, AMessengerHookWhoseNameChangedReportsTheRefusedRemovalAndStillGoes) {
    auto& h = Hook<Vorn::EventHookOnMessengerEvent>([](auto& made) { made.SetEventName("PING"); });
    // The hook was registered under PING when it was created. On destruction it asks to be removed
    // under its present name, PONG, which the messenger refuses with one error.
    h.SetEventName("PONG");
    LogCapture log;
    engine.DestroyImmediate(h.GetObject());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_F(HookTest, TheParticleHookFiresWhenTheEffectOnItsObjectStops) {
    auto& h = Hook<Vorn::EventHookOnParticleSystemStopped>();
    // Added to the same object as the hook, since the hook reacts to the effect beside it. The
    // effect starts playing without a call.
    auto& effect = h.GetObject().AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.startLifetime = 0.3f;
    });
    // At 0.7 s the emission has ended, but particles born near 0.5 s live for 0.3 s more, so the
    // effect does not count as stopped yet.
    engine.RunFrames(7);
    EXPECT_EQ(counter.Count(), 0);
    engine.RunFrames(3);  // emitting ended at 0.5, the last particles died at 0.8
    EXPECT_EQ(Tenths(counter.times), (std::vector<long>{8}));
    EXPECT_FALSE(effect.IsPlaying());
}

}  // namespace
}  // namespace HookTesting
