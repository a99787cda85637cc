/*
 * Exercises clip playback and the animator's states by stepping an engine in 0.02 s frames and
 * reading back transforms, state names and event times. Clips are built in code and started by
 * name, by activating their object or through a bool parameter. A counter component bound to a
 * clip event records how often and when it fired, which lets the tests tell a missed or repeated
 * event from a late one.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// Counts the callbacks bound to animation events.
struct EventCounter : Component {
    int hits = 0;
    // Lies below any engine time, so a counter that was never called cannot look like one that
    // was.
    double lastAt = -1;
    void Hit() {
        ++hits;
        lastAt = GetTime().TimeSinceStart();
    }
};

AnimationClipRef PopUp() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pop";
    clip->length = 0.5f;
    clip->localScale = Vec3Curve::Linear(0, Vec3::Zero(), 0.5f, Vec3::One());
    // Sits exactly at the clip's length, so it fires only if playback handles the end point before
    // it stops.
    clip->events = {{0.5f, "End"}};
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    double Now() const { return engine.GetTime().TimeSinceStart(); }
};

TEST_F(AnimationTest, AClipPlaysByNameAndAnUnknownOneIsRefused) {
    SceneObject& text = engine.CreateObject("ShotText");
    auto& anim = text.AddComponent<Animation>();
    auto& counter = text.AddComponent<EventCounter>();
    anim.AddClip(PopUp());
    anim.Event("End").Add(counter, &EventCounter::Hit);
    engine.RunFrame();

    // An unknown name is reported through the return value and leaves the player idle.
    EXPECT_FALSE(anim.Play("CloseWindow_animation"));
    EXPECT_FALSE(anim.IsPlaying());
    double startedAt = Now();
    ASSERT_TRUE(anim.Play("Pop"));
    EXPECT_TRUE(anim.IsPlaying("Pop"));
    // These are 13 frames. The scale is 0.26 / 0.5 = 0.52 if all of them advance the clip and 0.48
    // if the first only starts it, and the tolerance admits both.
    engine.RunFor(0.26);
    EXPECT_NEAR(text.GetTransform().LocalScale().x, 0.5f, 0.021f);
    // Runs well past the end: the clip must stop by itself, keep its final scale and have fired
    // its event once.
    engine.RunFor(0.5);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(text.GetTransform().LocalScale(), Vec3::One());
    EXPECT_EQ(counter.hits, 1);
    EXPECT_NEAR(counter.lastAt, startedAt + 0.5, 1e-5);

    text.SetActive(false);
    EXPECT_FALSE(anim.Play("Pop"));  // an inactive player plays nothing
}

TEST_F(AnimationTest, TheDefaultClipPlaysOnActivationAndLoopsWhenAsked) {
    auto dance = std::make_shared<AnimationClip>();
    dance->name = "Dance";
    dance->length = 1;
    dance->wrapMode = WrapMode::Loop;
    dance->localEulerAngles.y = AnimationCurve::Linear(0, 0, 1, 90);
    dance->events = {{0, "Beat"}};
    SceneObject& man = engine.CreateObject("DanceMan");
    // Switched off before the components are added, so the default clip cannot start during
    // set-up. The second of frames that follows shows that it does not start later either.
    man.SetActive(false);
    auto& counter = man.AddComponent<EventCounter>();
    auto& anim = man.AddComponentWith<Animation>([&](Animation& a) {
        a.clip = dance;
        a.Event("Beat").Add(counter, &EventCounter::Hit);
    });
    engine.RunFor(1);
    EXPECT_FALSE(anim.IsPlaying());
    man.SetActive(true);
    // Checked before another frame runs, so activation itself must start the clip.
    EXPECT_TRUE(anim.IsPlaying("Dance"));
    engine.RunFor(2.5);
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_EQ(counter.hits, 3);  // at 0, 1 and 2 s into the dance
    // Time is the position within the current loop, so 2.5 s into a clip of 1 s reads 0.5.
    EXPECT_NEAR(anim.Time(), 0.5f, 0.021f);
}

TEST_F(AnimationTest, AnAnimatorKeepsBoolParametersAndASpeed) {
    SceneObject& screen = engine.CreateObject("LoadingScreen");
    auto& animator = screen.AddComponent<Animator>();
    animator.AddBool("StartLoading");
    animator.AddBool("EndLoading");
    EXPECT_FALSE(animator.GetBool("StartLoading"));
    animator.SetBool("StartLoading", true);
    EXPECT_TRUE(animator.GetBool("StartLoading"));
    EXPECT_FALSE(animator.GetBool("EndLoading"));
    EXPECT_FLOAT_EQ(animator.Speed(), 1);
    animator.SetSpeed(animator.Speed() / 0.5f);
    EXPECT_FLOAT_EQ(animator.Speed(), 2);

    LogCapture log;
    // Setting an unknown parameter must not create it. The two warnings counted below belong to
    // SetBool and GetBool, as HasParameter only asks.
    animator.SetBool("Missing", true);
    EXPECT_FALSE(animator.GetBool("Missing"));
    EXPECT_FALSE(animator.HasParameter("Missing"));
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Animator on 'LoadingScreen' has no parameter 'Missing'"), 2);
}

TEST_F(AnimationTest, AnimatorStatesFollowTheParametersAtTheirSpeed) {
    auto cover = std::make_shared<AnimationClip>();
    cover->name = "Cover";
    cover->length = 1;
    cover->localPosition.y = AnimationCurve::Linear(0, 0, 1, 100);
    cover->events = {{1, "Covered"}};
    SceneObject& screen = engine.CreateObject("LoadingScreen");
    auto& counter = screen.AddComponent<EventCounter>();
    auto& animator = screen.AddComponent<Animator>();
    animator.AddBool("StartLoading");
    animator.AddBool("EndLoading");
    // Each state names the parameter that leads into it and the clip it plays. Idle is added first
    // and is the current state while no parameter is set.
    animator.AddState({"Idle", "", nullptr});
    animator.AddState({"Cover", "StartLoading", cover});
    animator.AddState({"Uncover", "EndLoading", nullptr});
    animator.Event("Covered").Add(counter, &EventCounter::Hit);
    // At double speed the clip of 1 s takes 0.5 s of engine time, hence the 0.5 added to coverAt
    // below.
    animator.SetSpeed(2);
    engine.RunFrame();
    EXPECT_EQ(animator.CurrentState(), "Idle");

    animator.SetBool("StartLoading", true);
    double coverAt = Now() + 0.02;  // entered at the animator's next frame
    // The first of these 25 frames only enters the state, so 24 advance the clip: 24 * 0.02 * 2 =
    // 0.96 of its 1 s. It is therefore not finished yet, and the single frame that follows
    // completes it.
    engine.RunFor(0.5);
    EXPECT_EQ(animator.CurrentState(), "Cover");
    EXPECT_FALSE(animator.StateFinished());
    engine.RunFrame();
    EXPECT_TRUE(animator.StateFinished());
    EXPECT_EQ(screen.GetTransform().LocalPosition().y, 100);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_NEAR(counter.lastAt, coverAt + 0.5, 1e-5);

    // Cleared before the other is set, so that only one state's parameter holds when the next
    // frame chooses.
    animator.SetBool("StartLoading", false);
    animator.SetBool("EndLoading", true);
    engine.RunFrame();
    EXPECT_EQ(animator.CurrentState(), "Uncover");
}

}  // namespace
