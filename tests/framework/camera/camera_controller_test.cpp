/*
 * Checks how the camera rig picks its goal from its targets, moves there and keeps both the view
 * and the targets within bounds. Targets reach the rig as handles, directly or through one of the
 * setter components; in a frame the rig works out centre, spread and height, limits the goal by
 * what the camera sees, and springs towards it. Much of that is readable on the rig, so tests
 * compare intermediate values as well as the final position. Tables of cases cover the arithmetic,
 * and single tests cover activation, missing cameras, undrawn frames and event listeners.
 */
#include "framework/camera/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera_fixture.h"
#include "framework/camera/camera_controller_manual_activator.h"
#include "framework/camera/camera_controller_player_setter.h"
#include "framework/camera/camera_independent_setter.h"
#include "framework/camera/target_pointer.h"
#include "framework/catalogues/game_events.h"
#include "framework/core/vorn_exception.h"
#include "framework/messenger/messenger.h"

namespace CameraTesting {
namespace {

using Vorn::CameraController;
using Targets = std::vector<Handle<SceneObject>>;

void ExpectNear(Vec3 actual, Vec3 expected, float eps, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Centre, spread and height ---------------------------------------------------------------------

enum class Fate { active, inactive, destroyed };
// A target and what becomes of it before the rig sees it. Leaving `fate` out of the braces, as in
// {{10, 0, 5}}, gives an active one.
struct Placed {
    Vec3 at;
    Fate fate = Fate::active;
};
struct FramingCase {
    const char* what;
    std::vector<Placed> targets;
    Vec3 centre;
    float spread;
    float height;
};

class CameraFramingTest : public CameraTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(CameraFramingTest, HeadsForTheCentreRaisedWithTheSpread) {
    const FramingCase& c = GetParam();
    Targets targets;
    for (size_t i = 0; i < c.targets.size(); ++i) {
        SceneObject& t = Target("T" + std::to_string(i), c.targets[i].at);
        // The handle is taken while the object lives, so a destroyed target reaches the rig as a
        // dead handle and not as a missing entry.
        targets.emplace_back(t);
        if (c.targets[i].fate == Fate::inactive) t.SetActive(false);
        if (c.targets[i].fate == Fate::destroyed) engine.DestroyImmediate(t);
    }
    CameraController& rig = Rig([](CameraController&) {});
    rig.SetTargetsAndActivate(targets);
    engine.RunFrame();

    ExpectNear(rig.averagePos, c.centre, 1e-5f, "centre");
    EXPECT_FLOAT_EQ(rig.distanceFromCenter, c.spread);
    EXPECT_FLOAT_EQ(rig.height, c.height);
    // The goal takes x and z from the centre but y from the computed height, so the targets' own
    // heights do not shift it directly.
    ExpectNear(rig.desiredPosition, {c.centre.x, c.height, c.centre.z}, 1e-5f, "desired");

    // The spring settles on its goal without passing it.
    float lastY = 0;
    // Starting from the ground, the height may not drop from one frame to the next nor exceed the
    // goal, which rules out any overshoot or swinging back.
    for (int i = 0; i < 150; ++i) {
        engine.RunFrame();
        float y = rig.GetTransform().Position().y;
        ASSERT_GE(y, lastY);
        ASSERT_LE(y, c.height);
        lastY = y;
    }
    ExpectNear(rig.GetTransform().Position(), {c.centre.x, c.height, c.centre.z}, 1e-2f, "rig");
}

// Between the bounds the expected height is twice the spread plus 4: 18 gives 40, 20 gives 44 and
// 28 gives 60. Outside them it is held, so a spread of 0 still gives 40 and one of 40 gives 60,
// not 84. Targets at x = -20 and 20 have their centre at 0 and a spread of 20. An inactive or
// destroyed target counts in neither centre nor spread, and with none left both are zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraFramingTest,
    ::testing::Values(
        FramingCase{"one target", {{{10, 0, 5}}}, {10, 0, 5}, 0, 40},
        FramingCase{"two targets 40 apart", {{{-20, 0, 0}}, {{20, 0, 0}}}, {0, 0, 0}, 20, 44},
        FramingCase{"spread of 18 keeps the lowest height",
                    {{{-18, 0, 0}}, {{18, 0, 0}}},
                    {0, 0, 0},
                    18,
                    40},
        FramingCase{
            "spread of 28 reaches the highest", {{{-28, 0, 0}}, {{28, 0, 0}}}, {0, 0, 0}, 28, 60},
        FramingCase{"spread beyond 28 stays at the highest",
                    {{{-40, 0, 0}}, {{40, 0, 0}}},
                    {0, 0, 0},
                    40,
                    60},
        FramingCase{"heights count in the spread, not in the centre",
                    {{{0, 30, 0}}, {{0, -30, 0}}},
                    {0, 0, 0},
                    30,
                    60},
        FramingCase{"no target is active",
                    {{{10, 0, 5}, Fate::inactive}, {{-3, 0, 8}, Fate::inactive}},
                    {0, 0, 0},
                    0,
                    40},
        FramingCase{"an inactive target drops out",
                    {{{10, 0, 5}}, {{-30, 0, 0}, Fate::inactive}},
                    {10, 0, 5},
                    0,
                    40},
        FramingCase{"a destroyed target drops out",
                    {{{10, 0, 5}}, {{-30, 0, 0}, Fate::destroyed}},
                    {10, 0, 5},
                    0,
                    40}),
    [](const auto& tested) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "one
        // target" becomes "one_target". The cast to unsigned char matters because isalnum is
        // undefined for negative values other than EOF.
        std::string name = tested.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// View limits -----------------------------------------------------------------------------------

struct LimitCase {
    // Only the x bounds vary between cases; z keeps the rig's own setting, and `x` and `z` are the
    // expected goal after limiting.
    const char* what;
    float minX, maxX;
    Vec3 desired;
    float x, z;
};

class CameraLimitTest : public CameraTest, public ::testing::WithParamInterface<LimitCase> {};

// At height 40 with a 60 degree field of view and aspect 0.5 the view reaches 23.094 units up
// and down the screen and 11.547 across it.
TEST_P(CameraLimitTest, KeepsTheViewInsideTheRectangle) {
    const LimitCase& c = GetParam();
    CameraController& rig = Rig(
        [&](CameraController& r) {
            r.minXCoord = c.minX;
            r.maxXCoord = c.maxX;
        },
        {0, 40, 0});
    engine.RunFrame();  // takes the camera
    // The goal is written after the frame and limited by a direct call, so neither the targets'
    // centre nor the spring has a part in the result. The rig is not activated and therefore still
    // stands at height 40.
    rig.desiredPosition = c.desired;
    rig.LimitPosition();

    // Half the field of view is 30 degrees, and 40 * tan(30) = 23.094; times the aspect of 0.5
    // that is 11.547 across. Both are half extents, measured from the middle of the view.
    EXPECT_NEAR(rig.yLength, 23.0940f, 1e-3f);
    EXPECT_NEAR(rig.xLength, 11.5470f, 1e-3f);
    EXPECT_NEAR(rig.desiredPosition.x, c.x, 1e-3f);
    EXPECT_NEAR(rig.desiredPosition.z, c.z, 1e-3f);
    EXPECT_EQ(rig.xCoord, rig.desiredPosition.x);
    EXPECT_EQ(rig.zCoord, rig.desiredPosition.z);
    // Limiting works on x and z alone; the goal's height of 44 must come through unchanged, and it
    // is not the height used for the extents.
    EXPECT_EQ(rig.desiredPosition.y, c.desired.y);
}

// The goal may come no closer to an edge than the view's half extent: 50 - 11.547 = 38.453 in x
// and 50 - 23.094 = 26.906 in z. With bounds of -10 and 10 the limits cross, the low one being -10
// + 11.547 = 1.547 and the high one -1.547. Goals of 0 and 1 are below the low limit and are
// raised to 1.547; 5 passes that check and is then lowered to -1.547.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLimitTest,
    ::testing::Values(
        LimitCase{"inside", -50, 50, {10, 44, -5}, 10, -5},
        LimitCase{"past the far corner", -50, 50, {100, 44, 100}, 38.453f, 26.906f},
        LimitCase{"past the near corner", -50, 50, {-100, 44, -100}, -38.453f, -26.906f},
        LimitCase{"on the limit", -50, 50, {38.453f, 44, 0}, 38.453f, 0},
        // A rectangle narrower than the view: the low bound is checked first.
        LimitCase{"narrow rectangle, below both bounds", -10, 10, {0, 44, 0}, 1.547f, 0},
        LimitCase{"narrow rectangle, between the bounds", -10, 10, {1, 44, 0}, 1.547f, 0},
        LimitCase{"narrow rectangle, above both bounds", -10, 10, {5, 44, 0}, -1.547f, 0}),
    [](const auto& tested) {
        // Names must also remain distinct after the replacement, since GoogleTest rejects a suite
        // with duplicate parameter names; a new case needs wording that differs in more than
        // punctuation.
        std::string name = tested.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(CameraTest, LimitsTheViewByTheCurrentHeightNotTheDesiredOne) {
    SceneObject& target = Target("Far", {100, 0, 0});
    CameraController& rig = Rig([](CameraController&) {});
    rig.SetTargetsAndActivate({Handle<SceneObject>(target)});
    engine.RunFrame();
    // On the ground the view has no extent yet.
    EXPECT_EQ(rig.xLength, 0);
    // With no extent the limit is the rectangle's edge itself, so the target at 100 is cut to 50.
    // Had the desired height of 40 been used, this would already be 38.453, the value reached
    // below once the rig has risen.
    EXPECT_FLOAT_EQ(rig.xCoord, 50);
    engine.RunFrames(300);
    EXPECT_NEAR(rig.GetTransform().Position().y, 40, 1e-3f);
    EXPECT_NEAR(rig.GetTransform().Position().x, 38.453f, 1e-2f);
}

// Target clamping -------------------------------------------------------------------------------

struct ClampCase {
    const char* what;
    Vec3 at;
    Vec3 clamped;
};

class CameraClampTest : public CameraTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CameraClampTest, PutsAStrayTargetBackInsideTheView) {
    const ClampCase& c = GetParam();
    SceneObject& centre = Target("Centre", {0, 0, 0});
    SceneObject& stray = Target("Stray", {0, 0, 0});
    CameraController& rig =
        Rig([](CameraController& r) { r.isNeedToClampTargets = true; }, {0, 40, 0});
    rig.SetTargetsAndActivate({Handle<SceneObject>(centre), Handle<SceneObject>(stray)});
    // Both targets are still at the origin, so the rig at height 40 is already on its goal. The
    // stray is moved only afterwards, which keeps the view at the known size for the frame that
    // clamps it.
    engine.RunFrame();
    stray.GetTransform().SetPosition(c.at);
    engine.RunFrame();
    ExpectNear(stray.GetTransform().Position(), c.clamped, 1e-3f, c.what);
}

// At the rig's height of 40 the view spans x in [-11.547, 11.547] and z in [-23.094, 23.094];
// the buffer of 4 is kept inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraClampTest,
    ::testing::Values(
        ClampCase{"inside", {5, 0, 5}, {5, 0, 5}},
        ClampCase{"past the right edge", {100, 0, 0}, {7.547f, 0, 0}},
        ClampCase{"past the top edge, height kept", {0, 3, 100}, {0, 3, 19.094f}},
        ClampCase{"past the bottom-left corner", {-100, -2, -100}, {-7.547f, -2, -19.094f}}),
    [](const auto& tested) {
        std::string name = tested.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(CameraTest, LeavesTargetsAloneWithoutClamping) {
    SceneObject& stray = Target("Stray", {0, 0, 0});
    CameraController& rig = Rig([](CameraController&) {}, {0, 40, 0});
    rig.SetTargetsAndActivate({Handle<SceneObject>(stray)});
    engine.RunFrame();
    stray.GetTransform().SetPosition({100, 0, 0});
    engine.RunFrame();
    // Compared exactly, because without the clamping flag the target may not be moved at all, even
    // though 100 is far outside the view.
    EXPECT_EQ(stray.GetTransform().Position(), (Vec3{100, 0, 0}));
}

// Movement --------------------------------------------------------------------------------------

TEST_F(CameraTest, WithNothingDrawnMovesOnlyForAPointerOrToClampTargets) {
    engine.System<Screen>().SetRendererAttached(false);
    SceneObject& t = Target("T", {10, 0, 5});
    CameraController& rig = Rig([](CameraController&) {}, {0, 40, 0});
    rig.SetTargetsAndActivate({Handle<SceneObject>(t)});
    engine.RunFrames(10);
    // The rig is active and its target lies off centre, yet it must not have moved by even a
    // rounding error, hence the exact comparison.
    EXPECT_EQ(rig.GetTransform().Position(), (Vec3{0, 40, 0}));

    // An off-screen pointer reads the view: the rig follows for as long as one lives.
    SceneObject& pointer = engine.CreateObject("Pointer");
    pointer.AddComponent<Vorn::TargetPointer>();
    engine.RunFrames(10);
    // A copy of the position, so that the comparison after the pointer's destruction shows whether
    // the rig stopped exactly there.
    const Vec3 followed = rig.GetTransform().Position();
    EXPECT_GT(followed.x, 1);
    engine.DestroyImmediate(pointer);
    engine.RunFrames(10);
    EXPECT_EQ(rig.GetTransform().Position(), followed);

    // Pushing targets back into the view moves bodies, drawn or not.
    rig.isNeedToClampTargets = true;
    t.GetTransform().SetPosition({100, 0, 5});
    engine.RunFrame();
    // Only the push is checked, not the place: the exact edge depends on where the rig stopped
    // following above.
    EXPECT_LT(t.GetTransform().Position().x, 100);
}

TEST_F(CameraTest, StaysWhereItIsUntilActivated) {
    // The target is in the scene but is not handed to the rig, so its mere presence must not start
    // any movement.
    Target("T", {10, 0, 5});
    CameraController& rig = Rig([](CameraController&) {}, {1, 2, 3});
    engine.RunFrames(10);
    EXPECT_EQ(rig.GetTransform().Position(), (Vec3{1, 2, 3}));
}

TEST_F(CameraTest, StartPositionIsTheCentreOnTheGround) {
    SceneObject& a = Target("A", {8, 3, 0});
    SceneObject& b = Target("B", {12, 1, 10});
    CameraController& rig = Rig([](CameraController&) {}, {0, 50, 0});
    // The targets are assigned directly, without activating the rig or running a frame, so only
    // the call below can move it. The centre is (8 + 12) / 2 = 10 in x and (0 + 10) / 2 = 5 in z;
    // the targets' heights of 3 and 1 and the rig's own 50 all give way to 0.
    rig.targets = {Handle<SceneObject>(a), Handle<SceneObject>(b)};
    rig.SetStartPositionAndSize();
    EXPECT_EQ(rig.GetTransform().Position(), (Vec3{10, 0, 5}));
}

TEST_F(CameraTest, ZeroDampTimeAlmostSnapsOntoTheGoal) {
    SceneObject& t = Target("T", {10, 0, 5});
    CameraController& rig = Rig([](CameraController& r) { r.dampTime = 0; });
    rig.SetTargetsAndActivate({Handle<SceneObject>(t)});
    engine.RunFrame();
    // A spring of no length would divide by zero and leave the rig nowhere.
    ExpectNear(rig.GetTransform().Position(), {10, 40, 5}, 1e-2f, "rig");
    // The velocity stays on the rig between frames, so it is checked as well as the position: an
    // infinite or undefined value could spoil later movement.
    EXPECT_TRUE(std::isfinite(rig.moveVelocity.x) && std::isfinite(rig.moveVelocity.y));
}

TEST_F(CameraTest, ReportsARigWithoutCamera) {
    LogCapture capture;
    SceneObject& t = Target("T", {10, 0, 5});
    // Made without the fixture's Rig helper so that there is no camera on the object or below it.
    // The missing camera costs only the view limits: the rig must still report the problem and
    // travel to its goal.
    auto& rig = engine.CreateObject("Bare").AddComponent<CameraController>();
    rig.SetTargetsAndActivate({Handle<SceneObject>(t)});
    engine.RunFrames(200);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "CameraController on Bare has no camera on its rig or below it; "
                                 "the view is not limited"));
    ExpectNear(rig.GetTransform().Position(), {10, 40, 5}, 1e-2f, "rig");
}

// Setters ---------------------------------------------------------------------------------------

TEST_F(CameraTest, ManualActivatorHandsOverItsTargetsWhenAsked) {
    SceneObject& t = Target("T", {10, 0, 5});
    for (bool activate : {false, true}) {
        CameraController& rig = Rig([](CameraController&) {});
        auto& activator = rig.GetObject().AddComponentWith<Vorn::CameraControllerManualActivator>(
            [&](Vorn::CameraControllerManualActivator& a) {
                a.isActivateCameraOnStart = activate;
                a.targets = {Handle<SceneObject>(t)};
            });
        // Nothing here calls the activator; it finds its rig and, if the flag is set, hands over
        // the targets by itself during this frame.
        engine.RunFrame();
        EXPECT_EQ(activator.cameraController.Get(), &rig);
        EXPECT_EQ(rig.isCameraActivated, activate);
        // Without the flag the rig must be left without targets too, not merely inactive.
        EXPECT_EQ(rig.targets.size(), activate ? 1u : 0u);
    }
}

TEST_F(CameraTest, IndependentSetterFramesEveryPlayer) {
    SceneObject& a = Target("A", {-20, 0, 0});
    SceneObject& b = Target("B", {20, 0, 0});
    // Placed far out so that framing it by mistake would show in the height as well as the count:
    // with three targets the centre would move to x = 33.3 and the spread to 66.7, giving 60 where
    // 44 is expected.
    Target("Other", {100, 0, 0}).SetTag("Enemy");
    a.SetTag("Player");
    b.SetTag("Player");
    CameraController& rig = Rig([](CameraController&) {});
    auto& setter = rig.GetObject().AddComponent<CameraIndependentSetter>();
    // No frame has run yet, so the setter must already have found the rig on its own object when
    // it was added.
    EXPECT_EQ(setter.cameraController.Get(), &rig);
    setter.SetPlayers();
    EXPECT_TRUE(rig.isCameraActivated);
    engine.RunFrame();
    EXPECT_EQ(rig.targets.size(), 2u);
    EXPECT_FLOAT_EQ(rig.height, 44);
}

TEST_F(CameraTest, PlayerSetterListensToTheBattleStartWhileItLives) {
    CameraController& rig = Rig([](CameraController&) {});
    auto& setter = rig.GetObject().AddComponent<Vorn::CameraControllerPlayerSetter>();
    engine.RunFrame();
    EXPECT_EQ(setter.cameraController.Get(), &rig);
    // A broadcast without listeners throws, so the absence of an exception shows that the setter
    // is listening. This scene has no players, and the event must then leave the rig inactive.
    EXPECT_NO_THROW(Vorn::Messenger<>::Broadcast(Vorn::GameEvents::START_BATTLE));
    EXPECT_FALSE(rig.isCameraActivated);
    // Destroying the setter has to remove its listener as well; the same broadcast then finds
    // nobody and throws.
    engine.DestroyImmediate(setter);
    EXPECT_THROW(Vorn::Messenger<>::Broadcast(Vorn::GameEvents::START_BATTLE), Vorn::VornException);
}

}  // namespace
}  // namespace CameraTesting
