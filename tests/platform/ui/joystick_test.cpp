/*
 * Drags a joystick's knob with the scripted pointer and checks the reported direction together
 * with the knob's position. The direction is the pointer's offset from the centre divided by the
 * half size of 100 and limited to length 1, and the knob sits at 100 times that. A release brings
 * both back to zero.
 */
#include "platform/ui/joystick.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

class JoystickTest : public UiFixture {
protected:
    // A 200 x 200 joystick with its centre at (200, 200), and its knob.
    SceneObject& area = Widget("Joystick", canvas, {100, 100, 200, 200});
    SceneObject& knob = Widget("Knob", area, {0, 0, 40, 40});
    // The lambda reads the knob, so the knob has to be declared above.
    Joystick& stick = area.AddComponentWith<Joystick>(
        [&](Joystick& j) { j.handle = knob.GetComponent<RectTransform>(); });

    JoystickTest() {
        // Widget anchors to the bottom-left corner. Anchoring to the middle instead makes (0, 0)
        // the joystick's centre.
        auto* r = knob.GetComponent<RectTransform>();
        r->SetAnchor({0.5f, 0.5f});
        r->SetPivot({0.5f, 0.5f});
        r->SetAnchoredPosition({0, 0});
    }
};

TEST_F(JoystickTest, TheKnobFollowsTheDragAndTheDirectionStaysInTheUnitCircle) {
    const struct {
        Vec2 pointer;
        Vec2 direction;
    } cases[] = {
        {{250, 200}, {0.5f, 0}},
        {{200, 100}, {0, -1}},
        {{500, 200}, {1, 0}},  // far outside: clamped to length 1
        {{300, 300}, {0.70710677f, 0.70710677f}},
    };
    Script().PointerDown({200, 200});
    Play();
    EXPECT_EQ(stick.Direction(), (Vec2{0, 0}));
    // The last case is an offset of (1, 1) with length 1.414, so each part shrinks to 0.7071.
    for (const auto& c : cases) {
        Script().PointerMove(c.pointer);
        Play();
        EXPECT_NEAR(stick.Horizontal(), c.direction.x, 1e-5);
        EXPECT_NEAR(stick.Vertical(), c.direction.y, 1e-5);
        const Vec2 at = knob.GetComponent<RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(at.x, c.direction.x * 100, 1e-3);
        EXPECT_NEAR(at.y, c.direction.y * 100, 1e-3);
    }
    Script().PointerUp({300, 300});
    Play();
    EXPECT_EQ(stick.Direction(), (Vec2{0, 0}));
    EXPECT_EQ(knob.GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, APressOnTheKnobMovesTheStickAndADeadZoneReadsAsNoDirection) {
    stick.deadZone = 0.2f;
    Script().PointerDown({210, 200});  // on the knob: the press reaches the joystick
    Play();
    // 10 / 100 = 0.1 lies inside the dead zone of 0.2.
    EXPECT_EQ(stick.Direction(), (Vec2{0, 0}));
    Script().PointerMove({180, 200});
    Play();
    // Exactly at the limit counts as outside, and the value is not rescaled.
    EXPECT_NEAR(stick.Horizontal(), -0.2f, 1e-5);
}

}  // namespace
}  // namespace Platform::Testing
