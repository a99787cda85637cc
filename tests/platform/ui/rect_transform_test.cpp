/*
 * Checks where a RectTransform places its rectangle: from anchor, pivot, anchored position and
 * size, then through the turn and scale of its ancestors, and back again when a world position is
 * set. The expected numbers are worked out by hand for a 1000 x 800 screen with y growing upwards.
 * Tests build a small tree under the fixture's canvas, set local values and read the world result
 * straight away, mostly without running a frame. Results must therefore be current at the moment
 * of asking, even where an earlier answer was kept.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

using namespace Platform;
using namespace Platform::Testing;

namespace {

class RectTransformTest : public UiFixture {};

// Turned and scaled results pass through float trigonometry, so points are compared within a
// thousandth of a pixel instead of exactly. A failure is reported at the lines in here, which is
// why looping callers add a SCOPED_TRACE.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// No frame runs between the resize and the second look: the canvas has to take its size from the
// current screen when asked, not at the next update.
TEST_F(RectTransformTest, ARootCanvasIsTheScreen) {
    auto& r = *canvas.GetComponent<RectTransform>();
    EXPECT_EQ(r.Size(), (Vec2{1000, 800}));
    EXPECT_EQ(r.WorldRect(), Rect(0, 0, 1000, 800));
    input.SetScreenSize({1080, 1920});
    EXPECT_EQ(r.WorldRect(), Rect(0, 0, 1080, 1920));
}

// The expected corner is parent corner + anchor * parent size + anchored position - pivot * own
// size. For the right edge case, x is 100 + 1 * 400 - 50 - 0 * 40 = 450 and y is 50 + 0.5 * 200 +
// 0 - 0.5 * 20 = 140.
struct Placement {
    const char* name;
    Vec2 anchor, pivot, anchored, size;
    Rect expected;  // world rect under a parent at (100, 50) sized 400 x 200
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
    const Placement cases[] = {
        {"centre on centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {0, 0}, {40, 20}, {460, 230, 40, 20}},
        {"right edge, pivot left", {1, 0.5f}, {0, 0.5f}, {-50, 0}, {40, 20}, {450, 140, 40, 20}},
    };
    SceneObject& parent = Widget("Parent", canvas, {100, 50, 400, 200});
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from a bare object, so that the four setters below decide the whole placement.
        // Earlier cases stay alive as siblings, which has no effect on where a later one lies.
        SceneObject& o = engine.CreateObject(c.name, &parent);
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchor(c.anchor);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.anchored);
        r.SetSize(c.size);
        Rect w = r.WorldRect();
        EXPECT_NEAR(w.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(w.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(w.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(w.height, c.expected.height, 1e-3f);
    }
}

TEST_F(RectTransformTest, AParentsTurnAndScaleCarryItsChildren) {
    SceneObject& parent = Widget("Parent", canvas, {100, 100, 200, 100});
    auto& pr = *parent.GetComponent<RectTransform>();
    SceneObject& child = Widget("Child", parent, {200, 0, 10, 10});  // at the parent's right
    auto& cr = *child.GetComponent<RectTransform>();

    pr.SetLocalEulerAngles({0, 0, 90});  // about its pivot, the bottom-left corner (100, 100)
    EXPECT_NEAR(cr.WorldAngle(), 90, 1e-3f);
    // The child's offset from the parent's pivot, (200, 0), becomes (0, 200) after a quarter turn,
    // which puts it at (100, 300).
    ExpectNear(cr.Position(), {100, 300});
    EXPECT_TRUE(cr.ContainsScreenPoint({95, 305}));    // turned: it now spans x 90..100
    EXPECT_FALSE(cr.ContainsScreenPoint({305, 105}));  // where it was

    // Scale applies to the offset as well as to the size: 200 shrinks to 100, still pointing up
    // because of the turn, and the 10 x 10 child measures 5 x 5.
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectNear(cr.Position(), {100, 200});
    Rect w = cr.WorldRect();
    EXPECT_NEAR(w.width, 5, 1e-3f);
    EXPECT_NEAR(w.height, 5, 1e-3f);
}

// Frames are kept between questions: each thing a rectangle's place depends on, changed after
// a first look, shows in the next.
TEST_F(RectTransformTest, AKeptFrameFollowsEveryChange) {
    // One change to apply between two looks at the child. The other object is a second possible
    // parent, hung from the canvas's top-left corner.
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent, SceneObject& child, SceneObject& other)> change;
        Vec2 corner;  // the child's lower-left, which starts at (310, 100)
    };
    const Case cases[] = {
        {"parent moved",
         [](SceneObject& p, SceneObject&, SceneObject&) {
             p.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
         },
         {210, 0}},
        {"parent resized (the child hangs from its right)",
         [](SceneObject& p, SceneObject&, SceneObject&) {
             p.GetComponent<RectTransform>()->SetSize({300, 100});
         },
         {410, 100}},
        {"parent scaled",
         [](SceneObject& p, SceneObject&, SceneObject&) {
             // The child's 10 px offset from the right edge is scaled too: 100 + (200 + 10) * 2 =
             // 520.
             p.GetTransform().SetLocalScale({2, 2, 1});
         },
         {520, 100}},
        {"screen resized (the other hangs from its top)",
         [&](SceneObject&, SceneObject& c, SceneObject& o) {
             // With false the child keeps its local values instead of its place on the screen, so
             // it lands 10 px right of the new parent's x of 200.
             c.GetTransform().SetParent(&o.GetTransform(), false);
             (void)c.GetComponent<RectTransform>()->Position();
             // The Position() call before this makes the child keep a frame worked out under its
             // new parent at a height of 800. Without it the resize would find nothing outdated,
             // and the case would only repeat the change of parent.
             input.SetScreenSize({1000, 900});
         },
         {210, 900}},
        {"moved to another parent",
         [](SceneObject&, SceneObject& c, SceneObject& o) {
             c.GetTransform().SetParent(&o.GetTransform(), false);
         },
         {210, 800}},
        {"pivot changed",
         [](SceneObject&, SceneObject& c, SceneObject&) {
             // The pivot stays at (310, 100), so moving it to the top-right corner shifts the 10 x
             // 10 rectangle down and left to (300, 90).
             c.GetComponent<RectTransform>()->SetPivot({1, 1});
         },
         {300, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case that makes the screen 900 high, since the other object hangs from the
        // top.
        input.SetScreenSize({1000, 800});
        SceneObject& parent = Widget("Parent", canvas, {100, 100, 200, 100});
        SceneObject& other = Widget("Other", canvas, {200, 0, 0, 0});
        other.GetComponent<RectTransform>()->SetAnchor({0, 1});  // the canvas's top-left
        SceneObject& child = Widget("Child", parent, {10, 0, 10, 10});
        auto& cr = *child.GetComponent<RectTransform>();
        cr.SetAnchor({1, 0});
        auto corner = [&] {
            const Rect w = cr.WorldRect();
            return Vec2{w.x, w.y};
        };
        // Besides checking the start, 100 + 200 + 10 = 310, this is the first look that lets a
        // frame be kept. Dropping it would leave the change below with nothing to invalidate.
        ExpectNear(corner(), {310, 100});
        c.change(parent, child, other);
        ExpectNear(corner(), c.corner);
        // Both possible parents go, so the child goes too whichever of them holds it by now.
        // Destroy takes effect at the end of a frame, hence the RunFrame.
        engine.Destroy(parent);
        engine.Destroy(other);
        engine.RunFrame();
    }
    // A rectangle not awake yet (under an inactive object) turns its children as well.
    SceneObject& asleep = engine.CreateObject("Asleep", &canvas);
    // Deactivated before anything is put beneath it, so the parent and child are never awake
    // during the checks.
    asleep.SetActive(false);
    SceneObject& parent = Widget("Parent", asleep, {100, 100, 200, 100});
    SceneObject& child = Widget("Child", parent, {200, 0, 10, 10});
    auto& cr = *child.GetComponent<RectTransform>();
    ExpectNear(cr.Position(), {300, 100});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(cr.Position(), {100, 300});
}

TEST_F(RectTransformTest, SetPositionFindsTheAnchoredPositionUnderATurnedParent) {
    SceneObject& parent = Widget("Parent", canvas, {300, 200, 200, 100});
    parent.GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, 30});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& child = Widget("Child", parent, {0, 0, 10, 10});
    auto& cr = *child.GetComponent<RectTransform>();
    cr.SetAnchor({0.5f, 0.5f});
    // Has to undo the parent's turn and scale. The target lies (340, 210) from the parent's pivot;
    // turned back by 30 degrees and halved that is about (199.7, 5.9), and less the anchor's (100,
    // 50) the anchored position comes to about (99.7, -44.1).
    cr.SetPosition({640, 410});
    ExpectNear(cr.Position(), {640, 410});
}

TEST_F(RectTransformTest, ATurnedRectangleIsHitInsideItsOwnFrame) {
    SceneObject& o = Widget("Diamond", canvas, {0, 0, 100, 100});
    auto& r = *o.GetComponent<RectTransform>();
    r.SetAnchor({0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({500, 400});
    r.SetLocalEulerAngles({0, 0, 45});
    // Half the diagonal of a 100 px square is about 70.7, so 65 above the centre is still inside.
    // The next point is about 63.6 from the centre along what is now a side's normal, past the 50
    // where that side lies.
    EXPECT_TRUE(r.ContainsScreenPoint({500, 465}));   // within the turned top corner
    EXPECT_FALSE(r.ContainsScreenPoint({545, 445}));  // inside the upright square, outside it
    Rect w = r.WorldRect();
    // The world rect is the upright box around the turned square, 100 * sqrt(2) wide.
    EXPECT_NEAR(w.width, 141.421f, 1e-2f);
    // A scale of zero hides it from the pointer.
    o.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(r.ContainsScreenPoint({500, 400}));
}

TEST_F(RectTransformTest, GraphicsAndCanvasesBringTheirRectangle) {
    SceneObject& o = engine.CreateObject("Bare", &canvas);
    // Nothing here adds a RectTransform: the Image must bring one, with a default size of 100 x
    // 100 and centred anchors. The ASSERT keeps the checks below from following a null pointer.
    o.AddComponent<Image>();
    auto* r = o.GetComponent<RectTransform>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Size(), (Vec2{100, 100}));
    EXPECT_EQ(r->Position(), (Vec2{500, 400}));  // centred on the screen
}

}  // namespace
