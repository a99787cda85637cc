/*
 * Exercises slider, toggle and button through direct calls and the scripted pointer, checking both
 * the state kept and what the listeners were told. A slider clamps and rounds a new value before
 * comparing it with the old one, so listeners hear only of real changes. The copy test follows
 * listeners from a template into its instance, where a member listener must reach the copied
 * component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using namespace Platform;
using namespace Platform::Testing;

namespace {

class WidgetsTest : public UiFixture {
protected:
    Slider& MakeSlider(Rect rect) { return Widget("Slider", canvas, rect).AddComponent<Slider>(); }
};

TEST_F(WidgetsTest, ASliderKeepsItsValueInsideTheRangeAndReportsEachChange) {
    Slider& s = MakeSlider({0, 0, 100, 20});
    std::vector<float> reported;
    s.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    // Neither limit causes a report, as the starting value already lies within both.
    s.SetMinValue(0);
    s.SetMaxValue(100);

    struct Case {
        float set, expected;
    } cases[] = {{50, 50}, {-20, 0}, {250, 100}, {100, 100}, {37.5f, 37.5f}};
    for (const Case& c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.Value(), c.expected) << "set " << c.set;
    }
    // No report when the clamped value equals the old one (250 -> 100 after 100).
    EXPECT_EQ(reported, (std::vector<float>{50, 0, 100, 37.5f}));

    reported.clear();
    s.SetWholeNumbers(true);  // rounds the current value
    s.SetValue(12.4f);
    s.SetMaxValue(10);  // narrowing the range pulls the value in
    s.SetValueWithoutNotify(3);
    // 37.5 rounds to 38, 12.4 to 12, and the new maximum cuts 12 to 10. The 3 is stored without a
    // report.
    EXPECT_EQ(reported, (std::vector<float>{38, 12, 10}));
    EXPECT_EQ(s.Value(), 3);

    s.SetMinValue(20);  // an inverted range rests at the minimum
    EXPECT_EQ(s.Value(), 20);
    // NaN fails every ordered comparison, so clamping by comparisons alone could let it through.
    s.SetValue(std::nanf(""));
    EXPECT_EQ(s.Value(), 20);
}

TEST_F(WidgetsTest, PressingAndDraggingASliderSetsTheValueUnderThePointer) {
    Slider& s = MakeSlider({100, 100, 200, 20});
    s.SetMaxValue(10);
    s.SetWholeNumbers(true);
    std::vector<float> reported;
    s.onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    Script().PointerDown({150, 110}).Then().PointerMove({180, 110}).Then().PointerMove({400, 110});
    Script().Then().PointerUp({400, 110});
    Play();
    // The track runs from x 100 to 300: 150 is a quarter of it, 2.5 of 10; 180 gives 4; 400 lies
    // past the end and is clamped to 10.
    EXPECT_EQ(reported, (std::vector<float>{3, 4, 10}));  // 2.5 rounds away from zero

    s.interactable = false;
    // If accepted, this click would give 0.5, rounded to 1.
    Script().Click({110, 110});
    Play();
    EXPECT_EQ(s.Value(), 10);
}

TEST_F(WidgetsTest, AToggleFlipsOnClickAndReportsTheNewState) {
    Toggle& t = Widget("Sound", canvas, {0, 0, 50, 50}).AddComponent<Toggle>();
    std::vector<bool> reported;
    t.onValueChanged.AddListener([&](bool on) { reported.push_back(on); });
    EXPECT_TRUE(t.IsOn());

    Script().Click({25, 25}).Then().Click({25, 25});
    Play();
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));

    // The silent call has already turned it off, so the next one finds no change and reports
    // nothing. Together with the ignored click, the count stays at two.
    t.SetIsOnWithoutNotify(false);
    t.SetIsOn(false);
    t.interactable = false;
    Script().Click({25, 25});
    Play();
    EXPECT_FALSE(t.IsOn());
    EXPECT_EQ(reported.size(), 2u);
}

class Volume : public Component {
public:
    // Starts at a value the tests never set, so -1 means that Set has not run.
    float last = -1;
    void Set(float v) { last = v; }
};

TEST_F(WidgetsTest, ACopyKeepsMemberListenersPointingIntoItselfAndDropsRunTimeOnes) {
    SceneObject& templ = engine.CreateTemplate("Settings");
    templ.AddComponent<Canvas>();
    SceneObject& row = engine.CreateTemplate("Row", &templ);
    auto& volume = row.AddComponent<Volume>();
    auto& slider = row.AddComponent<Slider>();
    // An object with a member function can be matched to its counterpart in a copy. What the
    // lambda below captures cannot, so the copy goes without it.
    slider.onValueChanged.AddListener(volume, &Volume::Set);
    int runTime = 0;
    slider.onValueChanged.AddListener([&](float) { ++runTime; });

    SceneObject& copy = engine.Instantiate(templ);
    auto* copiedRow = copy.GetTransform().Find("Row");
    ASSERT_NE(copiedRow, nullptr);
    copiedRow->GetObject().GetComponent<Slider>()->SetValue(0.5f);
    EXPECT_EQ(copiedRow->GetObject().GetComponent<Volume>()->last, 0.5f);
    // The template's own component stays untouched, which shows that the copied listener points
    // into the copy.
    EXPECT_EQ(volume.last, -1);
    EXPECT_EQ(runTime, 0);

    // Member listeners are removed by identity; a destroyed owner is skipped.
    auto& s = *copiedRow->GetObject().GetComponent<Slider>();
    auto& v = *copiedRow->GetObject().GetComponent<Volume>();
    s.onValueChanged.RemoveListener(v, &Volume::Set);
    s.SetValue(0.75f);
    EXPECT_EQ(v.last, 0.5f);
    s.onValueChanged.AddListener(v, &Volume::Set);
    engine.DestroyImmediate(v);
    s.SetValue(0.25f);  // no call into the destroyed component (its memory lasts the frame)
    // Reads a destroyed component, so no frame may run between the destruction and this check.
    EXPECT_EQ(v.last, 0.5f);
}

TEST_F(WidgetsTest, AButtonsListenersAreRemovedByIdAndRunAfterItsCallbacks) {
    Button& b = Widget("Button", canvas, {0, 0, 50, 50}).AddComponent<Button>();
    std::vector<int> order;
    // Keep the id if the listener is to be removed singly, since lambdas cannot be compared with
    // one another.
    ListenerId first = b.AddListener([&] { order.push_back(1); });
    b.AddListener([&] { order.push_back(2); });
    b.Press();
    b.RemoveListener(first);
    b.Press();
    b.RemoveAllListeners();
    b.Press();
    // The first press adds 1 and 2, the second only 2, and the third finds no listeners.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    b.GetObject().SetActive(false);
    b.AddListener([&] { order.push_back(3); });
    b.Press();  // an inactive button is not pressed
    // A press that got through would have added the 3 as a fourth entry.
    EXPECT_EQ(order.size(), 3u);
}

}  // namespace
