#include "platform/desktop/input_script.h"

#include <gtest/gtest.h>

#include "platform/desktop/screen_mapping.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace Platform;
using Kind = InputScript::Kind;

TEST(InputScriptTest, ReadsEveryStepInTimeOrder) {
    std::string error;
    auto s = InputScript::Parse(
        "# a session\n"
        "1.0 key Escape\n"
        "\n"
        "0.5 click \"Play Button\"\n"
        "0.5 click 270 480\n"
        "2 drag 0 0 60 0 0.05\n"
        "3 screenshot out.png\n"
        "4 quit\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_GE(s->steps.size(), 12u);
    EXPECT_EQ(s->steps[0].kind, Kind::ClickWidget);
    EXPECT_EQ(s->steps[0].text, "Play Button");
    EXPECT_EQ(s->steps[1].type, InputEventType::PointerMove);  // a pixel click moves there first
    EXPECT_EQ(s->steps[2].type, InputEventType::PointerDown);
    EXPECT_EQ(s->steps[3].type, InputEventType::PointerUp);
    EXPECT_EQ(s->steps[4].key, KeyCode::Escape);
    EXPECT_EQ(s->steps[5].type, InputEventType::KeyUp);  // a frame later
    EXPECT_GT(s->steps[5].time, 1.0);
    // The drag: move, down, three moves of 20 pixels, then up a frame after the last.
    EXPECT_EQ(s->steps[7].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(s->steps[8].window.x, 20);
    EXPECT_FLOAT_EQ(s->steps[10].window.x, 60);
    EXPECT_EQ(s->steps[11].type, InputEventType::PointerUp);
    EXPECT_EQ(s->steps.back().kind, Kind::Quit);
}

TEST(InputScriptTest, BadLinesAreRefusedByNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"soon click A", "line 1: a step starts with its time in seconds (0 or more), not 'soon'"},
        {"-1 click A", "line 1: a step starts with its time in seconds (0 or more), not '-1'"},
        {"# ok\n1", "line 2: a time without a step"},
        {"1 click", "line 1: click needs a widget name or x y"},
        {"1 down 3", "line 1: down needs x y"},
        {"1 drag 0 0 1 1 0",
         "line 1: drag needs x1 y1 x2 y2 and, if given, a duration above 0 "
         "seconds"},
        {"1 key Hyper", "line 1: unknown key 'Hyper'"},
        {"1 screenshot", "line 1: screenshot needs one file name"},
        {"1 jump",
         "line 1: unknown step 'jump' (click, down, up, move, drag, key, keydown, "
         "keyup, screenshot, quit)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "cannot read '/nonexistent/script.txt'");
}

TEST(InputScriptTest, ClicksAWidgetWhereItIsWhenTheStepIsDue) {
    Engine engine;
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& button = engine.CreateObject("Button", &canvas);
    RectTransform& rect = RequireRectTransform(button);
    rect.SetAnchor({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSize({200, 100});
    button.AddComponent<Image>();

    std::string error;
    auto script = InputScript::Parse("0.5 click Button\n0.5 click Missing\n", error);
    ASSERT_TRUE(script) << error;
    ScriptPlayer player(std::move(*script));
    const ScreenMapping map = ScreenMapping::For(540, 960, 540, 960);
    std::vector<InputEvent> events;
    std::vector<std::string> shots;
    player.Advance(0.4, engine, map, events, shots);
    EXPECT_TRUE(events.empty());
    rect.SetAnchoredPosition({300, 500});  // moved before the step is due
    player.Advance(0.5, engine, map, events, shots);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(events[1].position.x, 400);
    EXPECT_FLOAT_EQ(events[1].position.y, 550);
    EXPECT_EQ(player.Failures(), 1);  // "Missing" is nowhere
    EXPECT_TRUE(player.Done());
}

}  // namespace
