#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// Notes the frame at which each step of its routine ran.
struct Runner : Component {
    std::vector<int64_t> frames;
    void Mark() { frames.push_back(GetTime().FrameCount()); }

    Routine Seconds(double s) {
        Mark();
        co_await WaitSeconds(s);
        Mark();
    }
    Routine Realtime(double s) {
        co_await WaitSecondsRealtime(s);
        Mark();
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Mark();
        }
    }
    Routine Steps(int n, std::vector<int64_t>* steps) {
        for (int i = 0; i < n; ++i) {
            co_await NextPhysicsStep();
            steps->push_back(GetTime().PhysicsStepCount());
        }
    }
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark();
    }
    Routine EndOf(std::vector<std::string>* order) {
        co_await EndOfFrame();
        order->push_back("end");
    }
    Routine Parent(RoutineId* child) {
        *child = StartRoutine(Seconds(0.5));
        co_await WaitRoutine(*child);
        Mark();
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};  // 50 frames a second
    Runner& runner = engine.CreateObject("r").AddComponent<Runner>();
};

struct ScaleCase {
    float scale;
    int64_t expectedFrame;  // -1: never within the run
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, ScaledWaitFollowsTheTimeScale) {
    engine.GetTime().SetTimeScale(GetParam().scale);
    engine.RunFrame();  // frame 1
    runner.StartRoutine(runner.Seconds(1.0));
    runner.StartRoutine(runner.Realtime(1.0));
    engine.RunFrames(200);
    ASSERT_GE(runner.frames.size(), 1u);
    EXPECT_EQ(runner.frames[0], 1);
    // Real time ignores the scale: 1 s after frame 1 is frame 51.
    auto realtimeAt = std::find(runner.frames.begin() + 1, runner.frames.end(), 51);
    EXPECT_NE(realtimeAt, runner.frames.end());
    int64_t scaled = -1;
    for (size_t i = 1; i < runner.frames.size(); ++i)
        if (runner.frames[i] != 51 || GetParam().expectedFrame == 51) scaled = runner.frames[i];
    EXPECT_EQ(scaled, GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 51}, ScaleCase{0.5f, 101},
                                           ScaleCase{0.0f, -1}),
                         [](const auto& tested) {
                             return "Scale" + std::to_string(int(tested.param.scale * 100));
                         });

TEST_F(RoutineTest, NextFrameResumesOncePerFrameFromTheNextOn) {
    engine.RunFrame();
    runner.StartRoutine(runner.Frames(3));
    EXPECT_TRUE(runner.frames.empty()) << "runs up to its first wait at once";
    engine.RunFrames(5);
    EXPECT_EQ(runner.frames, (std::vector<int64_t>{2, 3, 4}));
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowScaledSteps) {
    std::vector<int64_t> steps;
    engine.GetTime().SetTimeScale(0.5f);  // a step every other frame
    runner.StartRoutine(runner.Steps(3, &steps));
    engine.RunFrames(6);
    EXPECT_EQ(steps, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(engine.GetTime().PhysicsStepCount(), 3);
    engine.GetTime().SetTimeScale(0);
    engine.RunFrames(10);
    EXPECT_EQ(engine.GetTime().PhysicsStepCount(), 3) << "no step runs at scale 0";
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    bool flag = false;
    runner.StartRoutine(runner.Until(&flag));
    engine.RunFrames(3);
    EXPECT_TRUE(runner.frames.empty());
    flag = true;
    engine.RunFrame();
    EXPECT_EQ(runner.frames, (std::vector<int64_t>{4}));

    std::vector<std::string> order;
    runner.StartRoutine(runner.EndOf(&order));
    EXPECT_TRUE(order.empty());
    engine.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"end"}));
}

TEST_F(RoutineTest, StopOneStopAllAndEndWithTheComponent) {
    RoutineId a = runner.StartRoutine(runner.Frames(10));
    runner.StartRoutine(runner.Frames(10));
    engine.RunFrame();
    EXPECT_EQ(runner.frames.size(), 2u);
    runner.StopRoutine(a);
    engine.RunFrame();
    EXPECT_EQ(runner.frames.size(), 3u);
    runner.StopAllRoutines();
    engine.RunFrame();
    EXPECT_EQ(runner.frames.size(), 3u);

    runner.StartRoutine(runner.Frames(10));
    runner.GetObject().SetActive(false);
    runner.GetObject().SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(runner.frames.size(), 3u) << "deactivation stops routines";

    LogCapture log;
    runner.GetObject().SetActive(false);
    EXPECT_EQ(runner.StartRoutine(runner.Frames(1)), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is inactive"));
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
    auto& other = engine.CreateObject("o").AddComponent<Runner>();
    other.StartRoutine(other.Frames(10));
    engine.Destroy(other.GetObject());
    engine.RunFrames(3);  // would touch freed memory under the sanitizer if it kept running
    SUCCEED();
}

// Starts a routine from its destruction hook, as a fade-out on the way out would.
struct Farewell : Component {
    int* steps = nullptr;
    Routine Linger() {
        for (;;) {
            co_await NextFrame();
            ++*steps;  // reads a member: freed memory once the component is gone
        }
    }

protected:
    void OnDestroy() override { StartRoutine(Linger()); }
};

TEST_F(RoutineTest, RoutineStartedWhileBeingDestroyedEndsWithItsOwner) {
    int steps = 0;
    auto& onObject = engine.CreateObject("o").AddComponent<Farewell>();
    onObject.steps = &steps;
    auto& alone = engine.CreateObject("c").AddComponent<Farewell>();
    alone.steps = &steps;
    engine.Destroy(onObject.GetObject());
    engine.DestroyImmediate(alone);
    engine.RunFrames(3);
    EXPECT_EQ(steps, 0);
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    RoutineId child = 0;
    runner.StartRoutine(runner.Parent(&child));
    EXPECT_NE(child, 0u);
    engine.RunFor(1.0);
    // Started before the first frame: the child resumes at frame 25 (0.5 s), the parent the
    // frame after.
    ASSERT_EQ(runner.frames.size(), 3u);
    EXPECT_EQ(runner.frames[1], 25);
    EXPECT_EQ(runner.frames[2], 26);
}

struct Awaiter : Component {
    std::vector<std::pair<RoutineId, int64_t>> resumed;  // awaited routine, frame
    Routine Await(RoutineId id) {
        co_await WaitRoutine(id);
        resumed.emplace_back(id, GetTime().FrameCount());
    }
};

// Many waits at once, on routines that end in another order than they began (and are freed
// meanwhile): each resumes when its own ends; one on a stopped routine or on no routine at all
// holds nothing.
TEST_F(RoutineTest, ManyWaitsEachFollowTheirOwnRoutine) {
    const int ends[] = {8, 2, 6, 4};
    std::vector<RoutineId> ids;
    for (int n : ends)
        ids.push_back(runner.StartRoutine(runner.Frames(n)));
    const RoutineId stopped = runner.StartRoutine(runner.Frames(100));
    auto& awaiter = engine.CreateObject("a").AddComponent<Awaiter>();
    for (size_t i = ids.size(); i-- > 0;)
        awaiter.StartRoutine(awaiter.Await(ids[i]));
    awaiter.StartRoutine(awaiter.Await(stopped));
    awaiter.StartRoutine(awaiter.Await(stopped + 1000));
    engine.RunFrames(3);
    runner.StopRoutine(stopped);
    engine.RunFrames(10);
    // Listed after the routines they wait for, waits resume in the frame those end.
    EXPECT_EQ(awaiter.resumed, (std::vector<std::pair<RoutineId, int64_t>>{{stopped + 1000, 1},
                                                                           {ids[1], 2},
                                                                           {ids[3], 4},
                                                                           {stopped, 4},
                                                                           {ids[2], 6},
                                                                           {ids[0], 8}}));
}

}  // namespace

namespace {

// Routines and scheduled calls are kept per owner: ending one owner's leaves the others' alone,
// whichever order they were started in.
struct Ticker : Component {
    int ticks = 0;
    int steps = 0;
    Ticker() { BindOperation("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    Routine Count() {
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    }
};

TEST(RoutineOwnersTest, EachOwnerEndsOnlyItsOwnRoutinesAndCalls) {
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    std::vector<Ticker*> t;
    for (int i = 0; i < 4; ++i)
        t.push_back(&engine.CreateObject("t" + std::to_string(i)).AddComponent<Ticker>());
    std::vector<RoutineId> ids;
    for (int round = 0; round < 2; ++round) {
        for (Ticker* k : t) {
            ids.push_back(k->StartRoutine(k->Count()));
            k->InvokeRepeating("Tick", 0, 0.02);
        }
    }
    t[3]->StopRoutine(ids[3]);          // one of its two
    t[0]->StopRoutine(ids[1]);          // not its own: nothing
    engine.DestroyImmediate(*t[1]);     // a component
    engine.Destroy(t[2]->GetObject());  // an object, at the end of the frame
    engine.RunFrames(3);
    EXPECT_EQ(t[0]->steps, 6);
    EXPECT_EQ(t[3]->steps, 3);
    const int ticks = t[0]->ticks;
    EXPECT_GE(ticks, 6);
    EXPECT_EQ(t[3]->ticks, ticks);
    EXPECT_TRUE(t[0]->IsInvoking("Tick"));
    t[0]->CancelInvoke("Tick");
    EXPECT_FALSE(t[0]->IsInvoking());
    t[3]->StopAllRoutines();
    engine.RunFrames(2);
    EXPECT_EQ(t[0]->steps, 10);
    EXPECT_EQ(t[0]->ticks, ticks);
    EXPECT_EQ(t[3]->steps, 3);
    EXPECT_EQ(t[3]->ticks, ticks + 4);
}

}  // namespace
