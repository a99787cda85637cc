/*
 * Tests an arrow that points at a target outside the camera's view, and a trigger zone that picks
 * the target for it. The target reaches the pointer as a Transform broadcast under an event name
 * built from the pointer's name, and a broadcast that has no listener throws, so the pointer
 * normally comes first. Running frames then lets it show, turn and move the arrow. The zone tests
 * feed the same message from bodies found by physics.
 */
#include "framework/camera/target_pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera_fixture.h"
#include "framework/camera/target_pointer_setter_zone_observer.h"
#include "framework/components/simple_zone_observer.h"
#include "framework/core/vorn_exception.h"
#include "framework/messenger/messenger.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace CameraTesting {
namespace {

using Vorn::PointerAnimationType;
using Vorn::TargetPointer;

// GoogleTest wants unique names of letters, digits and underscores, so two texts must not differ
// in punctuation alone.
std::string CaseName(const char* what) {
    std::string name = what;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

/// A main camera at the origin looking along +z, and a 100 x 100 pointer kept 20 pixels off the
/// edges of the 1080 x 1920 screen, with its arrow hidden.
class PointerTest : public CameraTest {
protected:
    // Members are initialised in the order they are declared, and the order matters here: the
    // pointer is parented to the canvas and the arrow to the pointer.
    SceneObject& view = MakeCamera();
    SceneObject& canvas = MakeCanvas();
    SceneObject& pointer = MakeChild(canvas, "Pointer");
    SceneObject& arrow = MakeArrow();

    // The caller's setup runs last, so a test can override the values given here. It runs inside
    // AddComponentWith, so a pointerName set there is the one the listener is registered under.
    template <class Setup>
    TargetPointer& Pointer(Setup&& setup) {
        return engine.CreateObject("Pointer logic").AddComponentWith<TargetPointer>([&](auto& p) {
            p.pointerGO = pointer;
            p.arrowImage = arrow;
            p.displacementFromEdge = 20;
            setup(p);
        });
    }
    TargetPointer& Pointer() {
        return Pointer([](TargetPointer&) {});
    }

    // A null target makes the pointer drop the one it has. The listener runs inside the broadcast,
    // so p.target has already changed when this returns, without a frame.
    static void Send(const std::string& name, SceneObject* target) {
        Vorn::Messenger<Transform*>::Broadcast(TargetPointer::EventName(name),
                                               target ? &target->GetTransform() : nullptr);
    }
    Vec2 ArrowAt() const { return pointer.GetComponent<RectTransform>()->Position(); }
    float ArrowTurn() const { return pointer.GetTransform().LocalEulerAngles().z; }

private:
    SceneObject& MakeCamera() {
        SceneObject& o = engine.CreateObject("Main Camera");
        o.SetTag(Camera::kMainCameraTag);
        o.AddComponent<Camera>();
        return o;
    }
    SceneObject& MakeCanvas() {
        SceneObject& o = engine.CreateObject("Canvas");
        o.AddComponent<Canvas>();
        o.AddComponent<RectTransform>();
        return o;
    }
    SceneObject& MakeChild(SceneObject& parent, const std::string& name) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        RequireRectTransform(o);
        return o;
    }
    SceneObject& MakeArrow() {
        SceneObject& o = MakeChild(pointer, "Arrow");
        o.AddComponent<Image>();
        // Hidden at the start, so the first frame with an off-screen target is the moment the
        // arrow appears.
        o.SetActive(false);
        return o;
    }
};

// Angles ----------------------------------------------------------------------------------------

struct AngleCase {
    const char* what;
    float cameraYaw;
    Vec3 target;
    bool shown;
    float angle;
};

class PointerAngleTest : public PointerTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(PointerAngleTest, TurnsTheArrowTowardsTheTarget) {
    const AngleCase& c = GetParam();
    view.GetTransform().SetEulerAngles({0, c.cameraYaw, 0});
    TargetPointer& p = Pointer();
    SceneObject& target = Target("Target", c.target);
    Send("Default", &target);
    engine.RunFrame();
    EXPECT_EQ(p.isNeedDisplayPointer, c.shown);
    EXPECT_EQ(arrow.ActiveSelf(), c.shown);
    if (!c.shown) return;
    EXPECT_NEAR(p.angle, c.angle, 1e-3f);
    // 360 turns the arrow as 0 does; Euler angles read back in [0, 360).
    EXPECT_NEAR(std::fmod(ArrowTurn(), 360.0f), std::fmod(c.angle, 360.0f), 1e-2f);
}

// Angles run counter-clockwise from the right: the four diagonal targets give 45, 135, 225 and
// 315. In the two rows with a yaw of 90 the camera is turned a quarter, yet world +z still expects
// 90 and -z 270, so the angle there follows the world axes and not the view.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerAngleTest,
    ::testing::Values(
        AngleCase{"right, level with the camera", 0, {10, 0, 0}, true, 360},
        AngleCase{"ahead right", 0, {10, 0, 10}, true, 45},
        AngleCase{"ahead left", 0, {-10, 0, 10}, true, 135},
        AngleCase{"behind left", 0, {-10, 0, -10}, true, 225},
        AngleCase{"behind right", 0, {10, 0, -10}, true, 315},
        AngleCase{"no sideways part, straight forward", 90, {0, 0, 10}, true, 90},
        AngleCase{"no sideways part, straight back", 90, {0, 0, -10}, true, 270},
        AngleCase{"no sideways part, high above", 0, {0, 50, 10}, true, 0},
        AngleCase{"on screen", 0, {1, 1, 10}, false, 0},
        AngleCase{"behind but projecting inside counts as on screen", 0, {0, 0, -10}, false, 0}),
    [](const auto& tested) { return CaseName(tested.param.what); });

// Placement at the edge -------------------------------------------------------------------------

struct EdgeCase {
    const char* what;
    Vec3 target;
    // The expected centre in pixels. Half the 100-pixel pointer plus the 20 of
    // displacementFromEdge is 70, so the far limits are 1080 - 70 = 1010 and 1920 - 70 = 1850. An
    // axis without offset stays at mid-screen, 540 or 960.
    Vec2 at;
};

class PointerEdgeTest : public PointerTest, public ::testing::WithParamInterface<EdgeCase> {};

// The arrow's centre stays within x 70..1010 and y 70..1850.
TEST_P(PointerEdgeTest, KeepsTheArrowInsideTheScreen) {
    const EdgeCase& c = GetParam();
    TargetPointer& p = Pointer();
    SceneObject& target = Target("Target", c.target);
    Send("Default", &target);
    engine.RunFrame();
    EXPECT_NEAR(p.desiredPosition.x, c.at.x, 1e-2f);
    EXPECT_NEAR(p.desiredPosition.y, c.at.y, 1e-2f);
    EXPECT_EQ(p.desiredPosition.z, 0);
    EXPECT_NEAR(ArrowAt().x, c.at.x, 1e-2f);
    EXPECT_NEAR(ArrowAt().y, c.at.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerEdgeTest,
                         ::testing::Values(EdgeCase{"right", {100, 0, 10}, {1010, 960}},
                                           EdgeCase{"left", {-100, 0, 10}, {70, 960}},
                                           EdgeCase{"top", {0, 100, 10}, {540, 1850}},
                                           EdgeCase{"bottom", {0, -100, 10}, {540, 70}},
                                           EdgeCase{"bottom left", {-100, -100, 10}, {70, 70}},
                                           EdgeCase{"top right", {100, 100, 10}, {1010, 1850}}),
                         [](const auto& tested) { return CaseName(tested.param.what); });

// An x above 1080 can only come from the unclamped point, since the clamped place is 1010 and one
// step is just 10 pixels.
TEST_F(PointerTest, AppearsWhereTheTargetIsThenSlidesToTheEdge) {
    Pointer([](TargetPointer& p) {
        p.pointerAnimationType = PointerAnimationType::moveTowards;
        p.animationMoveSpeed = 500;
    });
    SceneObject& target = Target("Target", {100, 0, 10});
    Send("Default", &target);
    engine.RunFrame();
    // Put at the unclamped point first, then moved 10 pixels of the 500 px/s towards the edge.
    EXPECT_GT(ArrowAt().x, 1080);
}

TEST_F(PointerTest, MovesTowardsItsPlaceAt500PixelsASecond) {
    TargetPointer& p = Pointer([](TargetPointer& made) {
        made.pointerAnimationType = PointerAnimationType::moveTowards;
        made.animationMoveSpeed = 500;
    });
    // Already shown, 1000 pixels left of the place the target asks for.
    arrow.SetActive(true);
    // This start position holds only because the arrow is already active; an arrow that appears is
    // first put at the target's point. At 10 pixels a frame, 99 frames lead from 10 to 1000.
    pointer.GetComponent<RectTransform>()->SetPosition({10, 960});
    SceneObject& target = Target("Target", {100, 0, 10});
    Send("Default", &target);
    engine.RunFrames(99);
    EXPECT_NEAR(ArrowAt().x, 1000, 1e-2f);
    engine.RunFrame();  // 2 s
    // Compared exactly: the last step lands on the place itself, neither past it nor just short.
    EXPECT_EQ(ArrowAt(), (Vec2{p.desiredPosition.x, p.desiredPosition.y}));
    EXPECT_NEAR(ArrowAt().x, 1010, 1e-2f);
}

// Goes through three ways of losing the arrow: the target comes into view, a null is sent, and the
// target object is destroyed. The arrow is shown before each, so that hiding it is a real change.
TEST_F(PointerTest, KeepsMovingWhileHiddenAndHidesWithoutTarget) {
    TargetPointer& p = Pointer([](TargetPointer& made) {
        made.pointerAnimationType = PointerAnimationType::moveTowards;
        made.animationMoveSpeed = 500;
    });
    SceneObject& target = Target("Target", {100, 0, 10});
    Send("Default", &target);
    engine.RunFrame();
    ASSERT_TRUE(arrow.ActiveSelf());
    const float before = ArrowAt().x;
    // Back on screen: hidden, but still on its way to the last place.
    target.GetTransform().SetPosition({0, 0, 10});
    engine.RunFrame();
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_NEAR(ArrowAt().x, before - 10, 1e-2f);
    // A target at mid-screen would give 540, so 1010 shows that the place is not worked out again
    // while the target is in view.
    EXPECT_NEAR(p.desiredPosition.x, 1010, 1e-2f);

    target.GetTransform().SetPosition({100, 0, 10});
    engine.RunFrame();
    ASSERT_TRUE(arrow.ActiveSelf());
    Send("Default", nullptr);
    engine.RunFrame();
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_FALSE(p.target.IsSet());

    Send("Default", &target);
    engine.RunFrame();
    ASSERT_TRUE(arrow.ActiveSelf());
    engine.DestroyImmediate(target);
    // No message is sent this time: the pointer has to notice by itself, on its next frame, that
    // the target is gone.
    engine.RunFrame();
    EXPECT_FALSE(arrow.ActiveSelf());
}

TEST_F(PointerTest, ListensUnderItsOwnNameUntilDestroyed) {
    TargetPointer& a = Pointer([](TargetPointer& p) { p.pointerName = "A"; });
    SceneObject& target = Target("Target", {100, 0, 10});
    Send("A", &target);
    EXPECT_EQ(a.target.Get(), &target);
    // A rename later does not move the listener.
    a.pointerName = "B";
    Send("A", nullptr);
    EXPECT_FALSE(a.target.IsSet());
    // Destroying the pointer removes its listener at once, which the throw below proves. The
    // reference is dangling from here on.
    engine.DestroyImmediate(a);
    EXPECT_THROW(Send("A", &target), Vorn::VornException);
}

// The zone-fed setter ---------------------------------------------------------------------------

/// A zone of edge 20 around (0, 0, 50), far ahead of the camera, with the setter on it.
class PointerZoneTest : public PointerTest {
protected:
    // The trigger box reaches from -10 to 10 in x and from 40 to 60 in z. It accepts bodies by the
    // tag that Body() gives them.
    Vorn::TargetPointerSetterZoneObserver& Setter(const std::string& pointerName) {
        SceneObject& o = engine.CreateObject("Zone");
        o.GetTransform().SetPosition({0, 0, 50});
        o.AddComponentWith<BoxCollider>([](BoxCollider& b) {
            b.size = {20, 20, 20};
            b.isTrigger = true;
        });
        o.AddComponentWith<Vorn::SimpleZoneObserver>([](Vorn::SimpleZoneObserver& z) {
            z.targetTags = {"Unit"};
            z.targetLayer = 1;
        });
        return o.AddComponentWith<Vorn::TargetPointerSetterZoneObserver>(
            [&](auto& s) { s.targetPointerName = pointerName; });
    }
    SceneObject& Body(const std::string& name, Vec3 at) {
        SceneObject& o = Target(name, at);
        o.SetTag("Unit");
        o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
        o.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.25f; });
        return o;
    }
    PhysicsWorld& world = engine.System<PhysicsWorld>();
};

// Far is nearer to the camera, about 48.7 against 50.1, but Near is nearer to the zone's centre, 3
// against about 8.2. Choosing Near therefore shows that distance is not taken from the camera, and
// since Far is made first, creation order does not decide either.
TEST_F(PointerZoneTest, PointsAtTheNearestInTheZoneAndHidesWhenItEmpties) {
    TargetPointer& p = Pointer();
    SceneObject& far = Body("Far", {-8, 0, 48});
    SceneObject& near = Body("Near", {3, 0, 50});
    auto& setter = Setter("Default");
    // The first update comes after the first physics step has seen them enter.
    engine.RunFrame();
    EXPECT_EQ(setter.currentTarget.Get(), &near);
    EXPECT_EQ(p.target.Get(), &near);

    // Out of the camera's view and out of the zone: still pointed at until the next update, a
    // second after the first.
    near.GetTransform().SetPosition({-200, 0, 10});
    far.GetTransform().SetPosition({200, 0, 10});
    engine.RunFrames(48);
    EXPECT_TRUE(arrow.ActiveSelf());
    // This is frame 50, at 50 * 0.02 = 1 s. The setter finds the zone empty, the pointer loses its
    // target and the arrow hides, all within this one frame.
    engine.RunFrame();
    EXPECT_FALSE(setter.currentTarget.IsSet());
    EXPECT_FALSE(p.target.IsSet());
    EXPECT_FALSE(arrow.ActiveSelf());
}

TEST_F(PointerZoneTest, AnUnknownPointerIsReportedAndTriedAgain) {
    LogCapture capture;
    // The zone is empty, yet the first update still broadcasts, and with no listener that fails.
    // The failure is logged as an error and the frames go on; one entry after two frames shows
    // that it is not tried every frame.
    Setter("Nobody");
    engine.RunFrames(2);
    const std::string refusal =
        "Broadcasting message TRANSFORM_SET_TARGET_TO_POINTER_Nobody but no listener found.";
    EXPECT_EQ(capture.Count(LogLevel::Error, refusal), 1);
    TargetPointer& p = Pointer([](TargetPointer& made) { made.pointerName = "Nobody"; });
    SceneObject& body = Body("Body", {0, 0, 50});
    // These frames take the setter past its next update. The listener now exists, so the error
    // count stays at 1 and the body is passed on.
    engine.RunFrames(50);
    EXPECT_EQ(capture.Count(LogLevel::Error, refusal), 1);
    EXPECT_EQ(p.target.Get(), &body);
}

}  // namespace
}  // namespace CameraTesting
