/*
 * Plays scripted pointer input through whole engine frames and compares what the widgets were
 * told, in order. Record puts a recorder on a widget that writes entries such as "A:Click" to a
 * shared log; Script() queues input, with Then() starting the next frame, and Play() runs it and
 * hands back the entries gathered. The pointer's place and the hovered widgets carry over from one
 * Play() to the next, so later expectations in a test depend on where the previous script ended.
 * Other tests ask Raycast directly or count button callbacks.
 */
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace Platform;
using namespace Platform::Testing;

namespace {

class UiSystemTest : public UiFixture {};

// A component a click callback can reach: counts and can destroy its object when clicked.
class Counter : public Component {
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

TEST_F(UiSystemTest, AClickIsDownAndUpOverTheSameWidget) {
    SceneObject& a = Widget("A", canvas, {100, 100, 100, 50});
    SceneObject& b = Widget("B", canvas, {300, 100, 100, 50});
    Record(a);
    Record(b);

    // The pointer need not come up where it went down: 10 px further along but still over A makes
    // a click.
    Script().PointerDown({150, 120}).Then().PointerUp({160, 125});
    EXPECT_EQ(Play(), (Log{"A:Enter", "A:Down", "A:Up", "A:Click"}));

    // Pressed on A, released on B: A is told of the release, nobody of a click.
    Script().PointerDown({150, 120}).Then().PointerUp({350, 120});
    // No Enter for A, because the pointer was left over it by the script before. Hover is brought
    // up to date before the release is delivered, so Exit and Enter come ahead of A:Up, which
    // still goes to the widget that was pressed.
    EXPECT_EQ(Play(), (Log{"A:Down", "A:Exit", "B:Enter", "A:Up"}));

    // A tap within one frame counts as well.
    Script().Click({150, 120});
    EXPECT_EQ(Play(), (Log{"B:Exit", "A:Enter", "A:Down", "A:Up", "A:Click"}));
}

TEST_F(UiSystemTest, TheTopmostWidgetUnderThePointerGetsTheEvent) {
    SceneObject& back = Widget("Back", canvas, {0, 0, 500, 500});
    SceneObject& child = Widget("Child", back, {100, 100, 100, 100});    // children lie on top
    SceneObject& later = Widget("Later", canvas, {150, 150, 100, 100});  // and later siblings
    for (SceneObject* o : {&back, &child, &later})
        Record(*o);

    // The points lie under one, two and all three widgets: (180, 180) is inside Back, Child (100
    // to 200) and Later (150 to 250).
    struct Case {
        Vec2 at;
        const char* clicked;
    } cases[] = {
        {{50, 50}, "Back:Click"}, {{120, 120}, "Child:Click"}, {{180, 180}, "Later:Click"}};
    for (const Case& c : cases) {
        Script().Click(c.at);
        Log got = Play();
        // Only the last entry is compared, as the Enter and Exit entries before it depend on where
        // the previous click left the pointer.
        EXPECT_EQ(got.back(), c.clicked);
    }

    // A graphic that is not a raycast target, or an inactive one, lets the pointer through.
    later.GetComponent<Image>()->raycastTarget = false;
    // The same point is clicked again while widgets drop out from the top, so each click falls one
    // layer deeper: Later, then Child, then Back.
    Script().Click({180, 180});
    EXPECT_EQ(Play().back(), "Child:Click");
    child.SetActive(false);
    Script().Click({180, 180});
    EXPECT_EQ(Play().back(), "Back:Click");
}

TEST_F(UiSystemTest, ACanvasWithAHigherSortingOrderLiesOnTop) {
    SceneObject& front = engine.CreateObject("Front");
    // The sorting order must outweigh the order of creation, which alone would put OnBack on top.
    front.AddComponent<Canvas>().sortingOrder = 5;
    Record(Widget("OnFront", front, {0, 0, 100, 100}));
    Record(Widget("OnBack", canvas, {0, 0, 100, 100}));  // created later, sorted lower
    Script().Click({50, 50});
    EXPECT_EQ(Play().back(), "OnFront:Click");
    // A disabled canvas takes its widgets out of the hit test, though OnFront itself remains
    // active.
    front.GetComponent<Canvas>()->SetEnabled(false);
    Script().Click({50, 50});
    EXPECT_EQ(Play().back(), "OnBack:Click");
}

TEST_F(UiSystemTest, EventsBubbleFromALabelToTheButtonItLiesOn) {
    SceneObject& button = Widget("Play", canvas, {100, 100, 200, 80});
    auto& b = button.AddComponent<Button>();
    auto& counter = button.AddComponent<Counter>();
    b.onClick.Add(counter, &Counter::Count);
    int listened = 0;
    b.AddListener([&] { ++listened; });
    SceneObject& label = engine.CreateObject("Label", &button);
    // Left at its default place, the text is centred on the button, at (100 + 200 / 2, 100 + 80 /
    // 2) = (200, 140). The click below therefore hits the label, which has no click handler, and
    // has to travel up to the button.
    label.AddComponent<Text>().text = "Play";

    Script().Click({200, 140});
    Play();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(listened, 1);

    // A button that is not interactable ignores the click but still covers what lies beneath.
    Record(Widget("Beneath", canvas, {0, 0, 1000, 800}));
    button.GetTransform().SetParent(nullptr);
    button.GetTransform().SetParent(&canvas.GetTransform());  // back on top
    b.interactable = false;
    Script().Click({200, 140});
    // An empty log means that Beneath was not even entered: the button, which has no recorder,
    // still takes the hit.
    EXPECT_EQ(Play(), (Log{}));
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiSystemTest, ADragReachesItsHandlerWithEachMovementsDelta) {
    SceneObject& surface = Widget("Surface", canvas, {0, 0, 1000, 800});
    Record<DragRecorder>(surface);
    // Set explicitly because the distances below are chosen around 10 px.
    ui.SetDragThreshold(10);

    // 4 px stays below the threshold; 20 px more begins the drag with that movement's delta.
    Script().PointerDown({500, 400}).Then().PointerMove({504, 400}).Then().PointerMove({524, 400});
    Script().Then().PointerMove({514, 403}).Then().PointerUp({514, 403});
    // The movement that crosses the threshold is told twice, as BeginDrag and as the first Drag,
    // both with its own (20,0) and not the 24 px since the press. After a drag the release gives
    // Up and EndDrag but no Click.
    EXPECT_EQ(Play(),
              (Log{"Surface:Enter", "Surface:Down", "Surface:BeginDrag(20,0)", "Surface:Drag(20,0)",
                   "Surface:Drag(-10,3)", "Surface:Up", "Surface:EndDrag(0,0)"}));

    // Below the threshold it stays a click.
    Script().PointerDown({500, 400}).Then().PointerMove({505, 405}).Then().PointerUp({505, 405});
    EXPECT_EQ(Play(), (Log{"Surface:Down", "Surface:Up", "Surface:Click"}));
}

TEST_F(UiSystemTest, ADragOnAParentTakesThePressFromAButton) {
    SceneObject& surface = Widget("Surface", canvas, {0, 0, 1000, 800});
    Record<DragRecorder>(surface);
    SceneObject& button = Widget("Button", surface, {100, 100, 100, 100});
    // The button's recorder handles no drags, so the drag looks further up and finds the surface.
    Record(button);

    // The first move leaves the button (its right edge is not part of it), then begins the drag.
    Script().Drag({150, 150}, {250, 150}, 2);
    // Button:Up comes as the drag begins, not at the release: the surface takes over the press,
    // and the button is let go without a Click. Each of the two moves covers 50 px, and the first
    // is told as both BeginDrag and Drag.
    EXPECT_EQ(Play(), (Log{"Surface:Enter", "Button:Enter", "Button:Down", "Button:Exit",
                           "Surface:BeginDrag(50,0)", "Button:Up", "Surface:Drag(50,0)",
                           "Surface:Drag(50,0)", "Surface:EndDrag(0,0)"}));
}

TEST_F(UiSystemTest, ThePointerLeavingAWidgetOrTheWidgetMovingAwayIsAnExit) {
    SceneObject& panel = Widget("Panel", canvas, {0, 0, 400, 400});
    SceneObject& item = Widget("Item", panel, {100, 100, 100, 100});
    Record(panel);
    Record(item);
    Script().PointerMove({150, 150}).Then().PointerMove({300, 300});
    // The panel hears nothing of the second move. It counts as hovered while the pointer is over
    // its child, is entered before that child, and still contains (300, 300).
    EXPECT_EQ(Play(), (Log{"Panel:Enter", "Item:Enter", "Item:Exit"}));

    Script().PointerMove({150, 150});
    // Puts the pointer back on the item; the result is dropped so that the log holds only what the
    // next frame adds.
    Play();
    item.GetComponent<RectTransform>()->SetAnchoredPosition(
        {250, 250});  // from under a still pointer
    // A plain frame without any script: the Exit has to come from the layout change alone.
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"Item:Exit"}));
}

// The hover test is skipped while the pointer and the layout stay: every kind of change that
// moves, hides or covers a widget must still be seen under a still pointer.
TEST_F(UiSystemTest, EveryChangeThatMovesHidesOrCoversAWidgetUnderAStillPointerIsSeen) {
    // The cover fills the screen but starts below the main canvas, so it is out of the way until
    // the "covered" case raises its canvas to 1.
    SceneObject& front = MakeCanvas("Front");
    front.GetComponent<Canvas>()->sortingOrder = -1;
    Widget("Cover", front, {0, 0, 1000, 800});
    SceneObject& elsewhere = Widget("Elsewhere", canvas, {600, 600, 100, 100});
    // Each change takes the item away from (150, 150). Resized it ends at 110, scaled at 120;
    // turned about its lower-left corner it spans x 0 to 100; with the panel moved it starts at
    // 400, and under Elsewhere at 700.
    struct Case {
        const char* change;
        std::function<void(SceneObject& item, SceneObject& panel)> apply;
    } cases[] = {
        {"moved",
         [](SceneObject& item, SceneObject&) {
             item.GetComponent<RectTransform>()->SetAnchoredPosition({250, 250});
         }},
        {"resized",
         [](SceneObject& item, SceneObject&) {
             item.GetComponent<RectTransform>()->SetSize({10, 10});
         }},
        {"turned",
         [](SceneObject& item, SceneObject&) {
             item.GetTransform().SetLocalEulerAngles({0, 0, 90});
         }},
        {"scaled",
         [](SceneObject& item, SceneObject&) {
             item.GetTransform().SetLocalScale({0.2f, 0.2f, 1});
         }},
        {"parent moved",
         [](SceneObject&, SceneObject& panel) {
             panel.GetComponent<RectTransform>()->SetAnchoredPosition({300, 300});
         }},
        {"re-parented",
         [&](SceneObject& item, SceneObject&) {
             item.GetTransform().SetParent(&elsewhere.GetTransform(), false);
         }},
        {"not a target", [](SceneObject& item,
                            SceneObject&) { item.GetComponent<Image>()->raycastTarget = false; }},
        {"image disabled",
         [](SceneObject& item, SceneObject&) { item.GetComponent<Image>()->SetEnabled(false); }},
        {"covered",
         [&](SceneObject&, SceneObject&) { front.GetComponent<Canvas>()->sortingOrder = 1; }},
        {"canvas disabled",
         [&](SceneObject&, SceneObject&) { canvas.GetComponent<Canvas>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The "covered" case leaves this at 1, which would hide the item in the cases after it.
        front.GetComponent<Canvas>()->sortingOrder = -1;
        SceneObject& panel = Widget("Panel", canvas, {0, 0, 400, 400});
        SceneObject& item = Widget("Item", panel, {100, 100, 100, 100});
        Record(item);
        // From the second case on the pointer already rests here, so the Enter comes from the new
        // item appearing beneath it.
        Script().PointerMove({150, 150});
        EXPECT_EQ(Play(), (Log{"Item:Enter"}));
        engine.RunFrames(2);  // nothing changed: nothing to tell
        EXPECT_TRUE(log.empty());
        c.apply(item, panel);
        // A single frame must be enough to notice the change.
        engine.RunFrame();
        EXPECT_EQ(log, (Log{"Item:Exit"}));
        log.clear();
        // Undoes the "canvas disabled" case; for the others it changes nothing.
        canvas.GetComponent<Canvas>()->SetEnabled(true);
        engine.DestroyImmediate(panel);
        // Needed for the re-parented case, where the item hangs under Elsewhere and would outlive
        // the panel. The frame that follows clears both away before new ones are built.
        engine.DestroyImmediate(item);
        engine.RunFrame();
    }
}

// The hit test answers from kept lists; drawing order is still walked object by object, so
// after each change of the tree the two must agree at every point, overlaps included.
TEST_F(UiSystemTest, TheHitTestSeesEveryChangeOfTheTreeAsTheDrawingOrderDoes) {
    SceneObject& panel = Widget("Panel", canvas, {0, 0, 600, 600});
    SceneObject& a = Widget("A", panel, {100, 100, 300, 300});
    SceneObject& b = Widget("B", panel, {200, 200, 300, 300});
    SceneObject& inner = Widget("Inner", panel, {150, 150, 200, 200});
    // A canvas inside another canvas, so that the steps can switch off, empty and remove a nested
    // one as well.
    inner.AddComponent<Canvas>();
    SceneObject& onInner = Widget("OnInner", inner, {0, 0, 100, 100});
    SceneObject& front = MakeCanvas("Front");
    front.GetComponent<Canvas>()->sortingOrder = 1;
    SceneObject& cover = Widget("Cover", front, {450, 450, 200, 200});
    // Filled in by the "target added" step and used by a later one. It lies under A, so it must
    // not be touched once A is destroyed.
    SceneObject* added = nullptr;

    // The slow reference answer: the draw order runs from back to front, so the first hit from its
    // end is the topmost target. It gives null where nothing is hit, as Raycast must.
    auto walked = [&](Vec2 at) -> Graphic* {
        std::vector<Graphic*> order = ui.DrawOrder();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if ((*it)->raycastTarget && (*it)->GetRectTransform()->ContainsScreenPoint(at))
                return *it;
        return nullptr;
    };
    // The steps build on one another and run once, in this order. Moving or removing one changes
    // the tree the later steps start from, and some need objects that others create or destroy.
    struct Step {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"as built", [] {}},
        {"target added",
         [&] {
             added = &Widget("Added", a, {50, 50, 300, 300});
         }},
        {"not a target", [&] { b.GetComponent<Image>()->raycastTarget = false; }},
        {"a target again", [&] { b.GetComponent<Image>()->raycastTarget = true; }},
        {"image disabled", [&] { added->GetComponent<Image>()->SetEnabled(false); }},
        {"parent deactivated", [&] { a.SetActive(false); }},
        {"parent active again", [&] { a.SetActive(true); }},
        {"moved last in the order", [&] { a.GetTransform().SetParent(&panel.GetTransform()); }},
        {"nested canvas disabled", [&] { inner.GetComponent<Canvas>()->SetEnabled(false); }},
        {"nested canvas enabled", [&] { inner.GetComponent<Canvas>()->SetEnabled(true); }},
        {"moved to another canvas",
         [&] { onInner.GetTransform().SetParent(&cover.GetTransform()); }},
        {"front canvas lowered", [&] { front.GetComponent<Canvas>()->sortingOrder = -1; }},
        {"destroyed within the frame", [&] { engine.DestroyImmediate(a); }},
        {"image destroyed within the frame",
         [&] { engine.DestroyImmediate(*b.GetComponent<Image>()); }},
        {"nested canvas removed", [&] { engine.DestroyImmediate(*inner.GetComponent<Canvas>()); }},
        {"destroyed at the frame's end", [&] { engine.Destroy(inner); }},
    };
    // Points run from 25 in steps of 50, 20 across and 16 up, while the widgets' edges lie on
    // multiples of 50, so no point falls on an edge. A failed ASSERT leaves only this lambda: it
    // reports one point per check, and the remaining steps still run.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (float x = 25; x < 1000; x += 50)
            for (float y = 25; y < 800; y += 50)
                ASSERT_EQ(ui.Raycast({x, y}), walked({x, y})) << "at " << x << ", " << y;
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        // Asked before any frame has run, so a kept list that is only refreshed by the frame would
        // show up here. The second check covers what the frame itself changes, such as the object
        // whose destruction waits for its end.
        check("at once");
        engine.RunFrame();
        check("a frame later");
    }
}

// Closes its window from the click, as a back button would.
class Closer : public Component, public IPointerClickHandler {
public:
    SceneObject* window = nullptr;
    // The window is an ancestor of this component's own object, so the component is destroyed
    // while its handler is still running. Memory is only released at the end of the frame, which
    // lets the call return.
    void OnPointerClick(const PointerEventData&) override { GetEngine().DestroyImmediate(*window); }
};

TEST_F(UiSystemTest, AWidgetDestroyedByItsOwnHandlerGetsNothingMore) {
    SceneObject& window = Widget("Window", canvas, {0, 0, 400, 400});
    Handle<SceneObject> windowHandle(window);  // the object is freed at the end of the frame
    SceneObject& close = Widget("Close", window, {10, 10, 50, 50});
    close.AddComponent<Closer>().window = &window;
    Record(close);  // after the closer: must not be called once the object is gone
    Record(Widget("Under", canvas, {0, 0, 1, 1}));
    Script().Click({30, 30}).Then().Click({30, 30});
    // The Closer was added first and gets the click first; the recorder beside it must then be
    // passed over, so there is no Close:Click and no Close:Exit. The second click finds nothing,
    // as Under covers just one pixel in the corner.
    EXPECT_EQ(Play(), (Log{"Close:Enter", "Close:Down", "Close:Up"}));
    // Play() has run the frames to their end by now, so the object must really be freed and not
    // merely marked as destroyed.
    EXPECT_FALSE(windowHandle.IsAlive());
}

TEST_F(UiSystemTest, EachButtonOfThePointerIsRoutedOnItsOwn) {
    Record(Widget("A", canvas, {0, 0, 100, 100}));
    // The second press comes while the right button is still held and must not replace or cancel
    // it.
    Script().PointerDown({50, 50}, PointerButton::Right).Then().PointerDown({50, 50});
    Script().Then().PointerUp({50, 50}, PointerButton::Right).PointerUp({50, 50});
    // One Enter, since hovering belongs to the pointer and not to a button. Both releases fall in
    // the same frame, and each one completes its own press with an Up followed by a Click.
    EXPECT_EQ(Play(), (Log{"A:Enter", "A:Down", "A:Down", "A:Up", "A:Click", "A:Up", "A:Click"}));
}

}  // namespace
