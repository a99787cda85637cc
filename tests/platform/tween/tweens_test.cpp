/*
 * Drives tweens through a real engine in fixed frames and checks where objects end up and when
 * completion callbacks fire. A test starts a tween on a scene object, steps the engine, then looks
 * at the transform, at what the callback recorded and at the running count. The handle from a
 * start call sets the ease and the callback and may outlive its tween, which matters once entries
 * are reused. Curve shapes are also checked directly through EaseValue.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

class TweensTest : public ::testing::Test {
protected:
    // A frame lasts 0.02 s, so 50 make a second; the frame counts below follow from this. The
    // engine must stay declared before tweens, which is initialized from it.
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    Tweens& tweens = engine.System<Tweens>();
    double Now() const { return engine.GetTime().TimeSinceStart(); }
};

TEST_F(TweensTest, ReturnFlightLastsOneSecondPerUnitAndCompletesOnTheFrame) {
    SceneObject& fighter = engine.CreateObject("Player");
    fighter.GetTransform().SetPosition({-3, 2, 1});
    std::vector<double> completedAt;
    tweens.MoveX(fighter, 0, 3).OnComplete([&] { completedAt.push_back(Now()); });

    // 3 s are 150 frames. After 75 the object is halfway, at -1.5; after 149 it is near -0.02 and
    // not complete; the next frame finishes it.
    engine.RunFrames(75);
    EXPECT_NEAR(fighter.GetTransform().Position().x, -1.5f, 1e-4);  // the default ease is linear
    engine.RunFrames(74);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_LT(fighter.GetTransform().Position().x, 0);
    engine.RunFrame();
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], 3.0, 1e-5);
    // Compared exactly: the last step must land on the target itself, and MoveX must leave y and z
    // alone.
    EXPECT_EQ(fighter.GetTransform().Position(), (Vec3{0, 2, 1}));
    engine.RunFrames(10);
    EXPECT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(TweensTest, ATweenMadeMidFrameCompletesWithARoutineWaitingAsLong) {
    // Started from a routine at 0.5 s: both the tween and a 1 s wait end in the same frame.
    struct Starter : Component {
        // -1 means not recorded. If neither event happened the two would be equal, so the test
        // also requires tweenDone to be above 1.4.
        double tweenDone = -1, waitDone = -1;
        void Start() override { StartRoutine(Run()); }
        Routine Run() {
            co_await WaitSeconds(0.5);
            GetEngine().System<Tweens>().MoveLocal(GetObject(), {1, 0, 0}, 1).OnComplete([this] {
                tweenDone = GetTime().TimeSinceStart();
            });
            co_await WaitSeconds(1);
            waitDone = GetTime().TimeSinceStart();
        }
    };
    Starter& s = engine.CreateObject("S").AddComponent<Starter>();
    engine.RunFor(2);
    EXPECT_GT(s.tweenDone, 1.4);
    EXPECT_DOUBLE_EQ(s.tweenDone, s.waitDone);
}

TEST_F(TweensTest, CancelAllStopsEveryTweenWithoutCompleting) {
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    int completed = 0;
    tweens.MoveX(a, 10, 2).OnComplete([&] { ++completed; });
    tweens.RotateLocal(b, Quat::Euler(0, 180, 0), 2).OnComplete([&] { ++completed; });
    engine.RunFor(1);
    float xAtCancel = a.GetTransform().Position().x;
    tweens.CancelAll();
    EXPECT_EQ(tweens.RunningCount(), 0);
    engine.RunFor(3);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(a.GetTransform().Position().x, xAtCancel);
    EXPECT_NEAR(xAtCancel, 5, 1e-3);

    // The facility keeps working afterwards.
    tweens.MoveX(a, 0, 0.1f).OnComplete([&] { ++completed; });
    engine.RunFor(0.2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, CancelAllFromACompletionCallbackStopsTheOthersInThatPass) {
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    int bCompleted = 0;
    // Both tweens fall due in the same frame, so this callback runs in the middle of a pass over
    // them. CancelAll has to work from there and still stop b's completion.
    tweens.MoveX(a, 1, 1).OnComplete([&] { tweens.CancelAll(); });
    tweens.MoveX(b, 1, 1).OnComplete([&] { ++bCompleted; });
    engine.RunFor(2);
    EXPECT_EQ(bCompleted, 0);
    EXPECT_EQ(a.GetTransform().Position().x, 1);
}

TEST_F(TweensTest, InOutBackOvershootsBothEnds) {
    // The trampoline's slide: local z from 0 to -10 over 1 s.
    SceneObject& tramp = engine.CreateObject("Tramp");
    tweens.MoveLocalAxis(tramp, Axis::Z, -10, 1).SetEase(Ease::InOutBack);
    float highest = 0, lowest = 0;
    // 50 frames cover the whole second. An overshoot of about 10 % over 10 units peaks near 1 and
    // -11; the limits of 0.5 and -10.5 leave room for frames that miss the peak.
    for (int i = 0; i < 50; ++i) {
        engine.RunFrame();
        float z = tramp.GetTransform().LocalPosition().z;
        highest = std::max(highest, z);
        lowest = std::min(lowest, z);
    }
    EXPECT_GT(highest, 0.5f);   // first backs away from the target...
    EXPECT_LT(lowest, -10.5f);  // ...then runs past it
    EXPECT_EQ(tramp.GetTransform().LocalPosition().z, -10);

    // The standard curve: about 10 % overshoot at each end, symmetric about the middle.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutBack, 0.5f), 0.5f);
    float low = 0;
    for (int i = 0; i <= 100; ++i)
        low = std::min(low, EaseValue(Ease::InOutBack, i / 100.0f));
    EXPECT_NEAR(low, -0.1f, 0.005f);
    EXPECT_NEAR(EaseValue(Ease::InOutBack, 0.2f), 1 - EaseValue(Ease::InOutBack, 0.8f), 1e-5);
    EXPECT_LT(EaseValue(Ease::InOutBack, 0.2f, 3.0f), EaseValue(Ease::InOutBack, 0.2f));
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6) << static_cast<int>(e);
        // Progress past the end must hold at 1: unclamped, a quadratic would give 4 here.
        EXPECT_NEAR(EaseValue(e, 2), 1, 1e-6) << "clamped " << static_cast<int>(e);
    }
}

TEST_F(TweensTest, TweensFollowTheTimeScale) {
    SceneObject& o = engine.CreateObject("O");
    bool done = false;
    tweens.MoveX(o, 1, 1).OnComplete([&] { done = true; });
    engine.GetTime().SetTimeScale(0.5f);
    // RunFor counts unscaled time. At half speed 1.9 s advance the tween by 0.95 s, and the next
    // 0.2 s take it to 1.05 s, past its length of 1 s.
    engine.RunFor(1.9);
    EXPECT_FALSE(done);
    engine.RunFor(0.2);
    EXPECT_TRUE(done);
    engine.GetTime().SetTimeScale(0);
    tweens.MoveX(o, 5, 0.1f);
    engine.RunFor(1);
    EXPECT_EQ(o.GetTransform().Position().x, 1);
}

TEST_F(TweensTest, AZeroLengthTweenCompletesInTheSameFramesPass) {
    SceneObject& o = engine.CreateObject("O");
    o.GetTransform().SetPosition({0, 5, 0});
    bool done = false;
    // Nothing has to move and no time has to pass, yet the callback must still come, in frame 1
    // and not one later.
    tweens.MoveX(o, 0, 0).OnComplete([&] { done = true; });
    engine.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
}

TEST_F(TweensTest, ATweenOnADestroyedObjectEndsSilently) {
    SceneObject& o = engine.CreateObject("O");
    bool done = false;
    TweenHandle h = tweens.MoveLocal(o, {1, 1, 1}, 1).OnComplete([&] { done = true; });
    engine.RunFor(0.5);
    engine.Destroy(o);
    engine.RunFor(1);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(tweens.RunningCount(), 0);
    h.SetEase(Ease::InBack).Cancel();  // harmless after the end
}

TEST_F(TweensTest, RotationsTurnAlongTheShortestArcAndLandExactly) {
    SceneObject& parent = engine.CreateObject("Parent");
    // The turned parent makes world and local rotation differ, so mixing up Rotate and RotateLocal
    // would show.
    parent.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    SceneObject& child = engine.CreateObject("Child", &parent);
    Quat start = child.GetTransform().Rotation();
    Quat target = Quat::Euler(-40, 60, 0);
    tweens.Rotate(child, target, 0.4f);
    engine.RunFrames(10);
    Quat mid = child.GetTransform().Rotation();
    // 10 of 20 frames is halfway. Half the full angle from both start and target puts mid on the
    // shortest arc; on a detour the two angles would add up to more than the whole.
    EXPECT_NEAR(Quat::Angle(mid, target), Quat::Angle(start, target) / 2, 0.01f);
    EXPECT_NEAR(Quat::Angle(mid, start), Quat::Angle(start, target) / 2, 0.01f);
    engine.RunFrames(10);
    EXPECT_LT(Quat::Angle(child.GetTransform().Rotation(), target), 1e-2f);

    tweens.RotateLocal(child, Quat::Euler(0, 180, 0), 0.8f);
    engine.RunFor(0.8);
    EXPECT_LT(Quat::Angle(child.GetTransform().LocalRotation(), Quat::Euler(0, 180, 0)), 1e-2f);
}

TEST_F(TweensTest, ASetterHookReceivesTheWorldPositionInsteadOfTheTransform) {
    SceneObject& body = engine.CreateObject("Body");
    body.GetTransform().SetPosition({4, 1, 2});
    std::vector<Vec3> moves;
    // 0.1 s gives the 5 calls expected below. The transform stays at x = 4 because the hook takes
    // over the write.
    tweens.MoveX(body, 0, 0.1f, [&](Vec3 p) { moves.push_back(p); });
    engine.RunFor(0.2);
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_EQ(moves.back(), (Vec3{0, 1, 2}));
    EXPECT_EQ(body.GetTransform().Position(), (Vec3{4, 1, 2}));
}

TEST_F(TweensTest, CancellingOneObjectLeavesTheOthers) {
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    tweens.MoveX(a, 1, 1);
    TweenHandle hb = tweens.MoveX(b, 1, 1);
    tweens.Cancel(a);
    EXPECT_TRUE(hb.IsRunning());
    engine.RunFor(1);
    EXPECT_EQ(a.GetTransform().Position().x, 0);
    EXPECT_EQ(b.GetTransform().Position().x, 1);
}

// Ended tweens' entries are reused: a handle kept from an ended tween must not reach the new
// tween in its entry, and the new one starts with nothing of the old (ease, callback, setter,
// captures).
TEST_F(TweensTest, AReusedEntryStartsFreshAndOldHandlesDoNotReachIt) {
    SceneObject& a = engine.CreateObject("A");
    auto kept = std::make_shared<int>(0);
    int oldCompletions = 0;
    std::vector<Vec3> oldSets;
    // This setter and the callback below each hold a copy of kept, so a use count back at 1 shows
    // that both were released.
    TweenHandle old = tweens.MoveX(a, 2, 0.1f, [&, kept](Vec3 p) { oldSets.push_back(p); });
    old.SetEase(Ease::InOutBack).OnComplete([&, kept] { ++oldCompletions; });
    engine.RunFor(0.2);
    ASSERT_EQ(oldCompletions, 1);
    EXPECT_EQ(kept.use_count(), 1);  // the ended tween let its captures go

    // In the entry just freed: linear, its own callback, the transform written.
    a.GetTransform().SetPosition({0, 0, 0});
    int completions = 0;
    const size_t setsBefore = oldSets.size();
    TweenHandle fresh = tweens.MoveX(a, 1, 1).OnComplete([&] { ++completions; });
    old.Cancel();
    old.SetEase(Ease::InOutBack);
    EXPECT_FALSE(old.IsRunning());
    EXPECT_TRUE(fresh.IsRunning());
    // 0.25 s is 12.5 frames, so the position may be about 0.24 or 0.26; the tolerance of 0.02
    // covers either.
    engine.RunFor(0.25);
    // Linear (in-out-back, the old entry's curve, would still be below its start here).
    EXPECT_NEAR(a.GetTransform().Position().x, 0.25f, 0.02f);
    engine.RunFor(0.85);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_EQ(oldSets.size(), setsBefore);
    EXPECT_EQ(a.GetTransform().Position().x, 1);
}

// A completion callback that starts the next tween (a chain) runs while its own entry is still
// in the list: the new tween must get another entry and run in full.
TEST_F(TweensTest, ACompletionThatStartsTheNextTweenChainsThroughReusedEntries) {
    SceneObject& a = engine.CreateObject("A");
    int legs = 0;
    // Captures itself by reference to pass itself on, so it must outlive the tweens that will call
    // it. The first tween goes to 1, the next five to 1, 0, 1, 0, 1, and the sixth completion
    // starts nothing.
    std::function<void()> next = [&] {
        if (++legs < 6) tweens.MoveX(a, static_cast<float>(legs % 2), 0.1f).OnComplete(next);
    };
    tweens.MoveX(a, 1, 0.1f).OnComplete(next);
    // Legs of 0.1 s end near 0.1 and 0.2 s, so two are done by now; the sixth ends near 0.6 s.
    engine.RunFor(0.25);
    EXPECT_EQ(legs, 2);
    engine.RunFor(1);
    EXPECT_EQ(legs, 6);
    EXPECT_EQ(tweens.RunningCount(), 0);
    EXPECT_EQ(a.GetTransform().Position().x, 1);
}

}  // namespace
