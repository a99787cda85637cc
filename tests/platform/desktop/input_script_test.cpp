#include "platform/desktop/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/window_input.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace Platform;
using Kind = InputScript::Kind;

TEST(InputScriptTest, ReadsEveryStepInTimeOrder) {
    std::string error;
    // The key at 1.0 stands before the clicks at 0.5 to show that steps are sorted by time, while
    // the two clicks at 0.5 keep their written order. One line may become several steps: the named
    // click is step 0, the pixel click 1 to 3, the key 4 and 5, the drag 6 to 11.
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
    // Stops the test before the checks below index up to step 11.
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
    // The moves of the drag are steps 8, 9 and 10, at x = 20, 40 and 60.
    EXPECT_FLOAT_EQ(s->steps[8].window.x, 20);
    EXPECT_FLOAT_EQ(s->steps[10].window.x, 60);
    EXPECT_EQ(s->steps[11].type, InputEventType::PointerUp);
    EXPECT_EQ(s->steps.back().kind, Kind::Quit);
}

TEST(InputScriptTest, BadLinesAreRefusedByNumber) {
    // The error is a std::string, not a char pointer, because one message below is put together at
    // run time.
    struct Case {
        const char* text;
        std::string error;
    };
    // Messages are compared whole, so a change of wording must be made here too. The key list
    // comes from KeyNameList(), so a new key needs no edit. The case "# ok\n1" shows that comment
    // lines count in the line number.
    const Case cases[] = {
        {"soon click A", "line 1: a step starts with its time in seconds (0 or more), not 'soon'"},
        {"-1 click A", "line 1: a step starts with its time in seconds (0 or more), not '-1'"},
        {"# ok\n1", "line 2: a time without a step"},
        {"1 click", "line 1: click needs a widget name or x y"},
        {"1 down 3", "line 1: down needs x y"},
        {"1 drag 0 0 1 1 0",
         "line 1: drag needs x1 y1 x2 y2 and, if given, a duration above 0 "
         "seconds"},
        {"1 key Hyper", "line 1: unknown key 'Hyper' (the names: " + KeyNameList() + ")"},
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
}

TEST(InputScriptTest, AHashOutsideQuotesStartsAComment) {
    std::string error;
    auto s = InputScript::Parse(
        "0.5 click PlayButton          # the centre of the widget\n"
        "0.5 click \"Shop #1\" # quoted, the # is the name's\n"
        "1.0 click 270 480             # a pixel\n"
        "1.2 drag 100 800 400 800 0.5  # press, move, release\n"
        "2.5 key Up#no space needed\n"
        "3.0 screenshot \"my shot.png\" # quoted file\n",
        error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->steps[0].text, "PlayButton");
    EXPECT_EQ(s->steps[1].text, "Shop #1");
    // A click by name stays one step until it is played, so two of them put the pixel click's
    // first step at index 2.
    EXPECT_EQ(s->steps[2].kind, Kind::Pointer);
    EXPECT_FLOAT_EQ(s->steps[2].window.x, 270);
    EXPECT_FLOAT_EQ(s->steps[2].window.y, 480);
    // Looked up by kind, since the number of steps before it depends on how many moves the
    // half-second drag becomes.
    auto key = std::find_if(s->steps.begin(), s->steps.end(),
                            [](const InputScript::Step& st) { return st.kind == Kind::Key; });
    ASSERT_NE(key, s->steps.end());
    EXPECT_EQ(key->key, KeyCode::UpArrow);
    EXPECT_EQ(s->steps.back().text, "my shot.png");

    // Inside the open quote the # starts no comment, so what is reported is the missing quote.
    EXPECT_FALSE(InputScript::Parse("1 click \"Shop # Button\n", error));
    EXPECT_EQ(error, "line 1: a quote is not closed");
}

// Only a regular file of a sane size is read: a device, a pipe or a folder is refused before
// it is opened, so nothing blocks or grows without end.
TEST(InputScriptTest, LoadRefusesWhatIsNoScriptFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("input-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "fifo").string();
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (dir / "large.txt").string();
    {
        // The stream closes at the end of this block, so the whole file is on disk before Load
        // looks at its size.
        std::ofstream out(large);
        const std::string line(1023, ' ');
        // Each pass writes 1024 bytes, 1023 spaces and a newline. The <= adds one pass beyond the
        // limit divided by 1024, which puts the file just above the limit.
        for (size_t i = 0; i <= InputScript::kMaxFileBytes / 1024; ++i)
            out << line << '\n';
    }
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {"/nonexistent/script.txt", "cannot read '/nonexistent/script.txt': there is no such file"},
        {"/dev/zero", "cannot read '/dev/zero': it is not a regular file"},
        {fifo, "cannot read '" + fifo + "': it is not a regular file"},
        {dir.string(), "cannot read '" + dir.string() + "': it is not a regular file"},
        {large, "cannot read '" + large + "': it is larger than 16 MB, too large for a script"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove_all(dir);
}

// A canvas with a button, and a higher canvas that may cover the whole screen.
struct Screenful {
    Engine engine;
    // Both pointers refer to objects that belong to the engine above and are valid only as long as
    // it is.
    RectTransform* button = nullptr;
    SceneObject* cover = nullptr;
    const ScreenMapping map = ScreenMapping::For(540, 960, 540, 960);
    // Holds the events of the latest Advance only, whereas shots is not cleared between calls.
    std::vector<InputEvent> events;
    std::vector<std::string> shots;

    Screenful() {
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& b = engine.CreateObject("Button", &canvas);
        button = &RequireRectTransform(b);
        // With anchor and pivot at the lower left, the anchored position is the button's
        // lower-left corner and its centre lies 100 right and 50 up from there.
        button->SetAnchor({0, 0});
        button->SetPivot({0, 0});
        button->SetSize({200, 100});
        b.AddComponent<Image>();
        cover = &engine.CreateObject("LoadingScreen");
        cover->AddComponentWith<Canvas>([](Canvas& c) { c.sortingOrder = 100; });
        SceneObject& panel = engine.CreateObject("Cover", cover);
        RectTransform& r = RequireRectTransform(panel);
        r.SetAnchor({0, 0});
        r.SetPivot({0, 0});
        // The size of the whole UI for this 540 x 960 window, so no point of the button stays
        // free.
        r.SetSize({1080, 1920});
        panel.AddComponent<Image>();
        // Starts hidden; a test that wants the button covered switches it on.
        cover->SetActive(false);
    }
    void Advance(ScriptPlayer& player, double now) {
        events.clear();
        player.Advance(now, engine, map, events, shots);
    }
};

// A script that does not parse fails the test but still yields a player with no steps, so the
// optional is never read while empty.
ScriptPlayer Player(const char* text) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return ScriptPlayer(script ? std::move(*script) : InputScript{});
}

TEST(InputScriptTest, ClicksAWidgetWhereItIsWhenTheStepIsDue) {
    Screenful s;
    ScriptPlayer player = Player("0.5 click Button\n");
    s.Advance(player, 0.4);
    EXPECT_TRUE(s.events.empty());
    s.button->SetAnchoredPosition({300, 500});  // moved before the step is due
    s.Advance(player, 0.5);
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[1].type, InputEventType::PointerDown);
    // The centre at the new place: 300 + 200 / 2 = 400 and 500 + 100 / 2 = 550, in UI pixels.
    EXPECT_FLOAT_EQ(s.events[1].position.x, 400);
    EXPECT_FLOAT_EQ(s.events[1].position.y, 550);
    EXPECT_EQ(player.Failures(), 0);
    EXPECT_TRUE(player.Done());
}

// A click by name waits (bounded) while its widget is missing or covered, and the steps after
// it wait with it; past the bound it is logged and counted, and the script goes on.
TEST(InputScriptTest, AClickWaitsForItsWidgetThenGivesUp) {
    {
        // The enclosing block ends this engine before the loop below creates its own.
        Screenful s;
        s.cover->SetActive(true);
        ScriptPlayer player =
            Player("0.5 click Button\n0.6 key Space\n3.0 click Missing\n4 quit\n");
        s.Advance(player, 0.5);
        s.Advance(player, 0.7);
        EXPECT_TRUE(s.events.empty());  // covered: the key behind it waits too
        s.cover->SetActive(false);
        // Only 0.3 s after the click was due, so it is still waiting and now goes through.
        s.Advance(player, 0.8);
        ASSERT_EQ(s.events.size(), 5u);  // the click, then the key that was due meanwhile
        EXPECT_EQ(s.events[2].type, InputEventType::PointerUp);
        EXPECT_EQ(s.events[3].key, KeyCode::Space);
        EXPECT_EQ(s.events[4].type, InputEventType::KeyUp);
        EXPECT_EQ(player.Failures(), 0);

        // This is the first Advance since 0.8, yet the click is given up at 5.0: the 2 s run from
        // the step's due time, 3.0, not from the first try. The quit due at 4 is held back as
        // well.
        s.Advance(player, 4.9);  // "Missing" is nowhere: 2 s later it is given up
        EXPECT_FALSE(player.QuitRequested());
        EXPECT_EQ(player.Failures(), 0);
        s.Advance(player, 5.0);
        EXPECT_EQ(player.Failures(), 1);
        // Giving up frees the steps behind it within the same Advance.
        EXPECT_TRUE(player.QuitRequested());
    }

    // Covered for good, by the game's own screen or by the front end (the pause).
    for (bool frontEnd : {false, true}) {
        Screenful t;
        t.cover->SetActive(!frontEnd);
        ScriptPlayer p = Player("0.5 click Button\n");
        // The callback names what covers a given point. Here it answers for every point, so the
        // click is blocked although nothing in the scene hides the button.
        if (frontEnd) p.SetFrontCover([](Vec2) { return std::string("the pause"); });
        // Due at 0.5, so 2.4 is the last try within the bound and 2.5 reaches it.
        t.Advance(p, 2.4);
        t.Advance(p, 2.5);
        EXPECT_TRUE(t.events.empty());
        EXPECT_EQ(p.Failures(), 1) << frontEnd;
    }
}

TEST(InputScriptTest, StepsLeftWhenTheSessionEndsAreReported) {
    Screenful s;
    ScriptPlayer player = Player("0.5 key A\n1 drag 0 0 10 0\n2 key B\n");
    s.Advance(player, 1.1);
    EXPECT_EQ(player.ReportUnplayed(), 2);  // the rest of the drag, and the key
    s.Advance(player, 3);
    EXPECT_EQ(player.ReportUnplayed(), 0);
    // Steps after a quit are unplayed as those a budget cuts (they were once dropped with
    // status 0); what the quit cut short of a line it had begun (a key's release) is not.
    ScriptPlayer quits = Player("0.99 key A\n1 quit\n2 key B\n3 drag 0 0 10 0\n");
    s.Advance(quits, 1);
    EXPECT_TRUE(quits.QuitRequested());
    LogCapture log;
    EXPECT_EQ(quits.ReportUnplayed(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "script: the quit at line 2 ended the session "
                             "before 2 steps (the first at line 3, due at 2 s)"))
        << log.Messages(LogLevel::Error).front();
    ScriptPlayer last = Player("1 key A\n1 quit\n");
    s.Advance(last, 1);
    EXPECT_EQ(last.ReportUnplayed(), 0);
}

// Lines out of time order are played in time order, with a warning naming them.
TEST(InputScriptTest, LinesOutOfTimeOrderAreWarnedOf) {
    std::string error;
    auto script = InputScript::Parse("2 key A\n1 key B\n3 key C\n2.5 key D\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps.front().key, KeyCode::B);
    EXPECT_EQ(script->warnings,
              (std::vector<std::string>{
                  "script line 2: at 1 s, before line 1's 2 s; steps are played in time order",
                  "script line 4: at 2.5 s, before line 3's 3 s; steps are played in time order"}));
    const std::vector<std::string> warnings = script->warnings;
    LogCapture log;
    ScriptPlayer player(std::move(*script));
    EXPECT_EQ(log.Messages(LogLevel::Warning), warnings);
}

// A click on a name nothing in the scene has says so, with the nearest names, rather than the
// words for a widget that is there but hidden.
TEST(InputScriptTest, AClickOnANameNobodyHasNamesTheNearest) {
    Screenful s;
    LogCapture log;
    ScriptPlayer player = Player("0.5 click buton\n0.6 click Cover\n");
    s.Advance(player, 2.5);
    s.Advance(player, 4.6);
    EXPECT_EQ(player.Failures(), 2);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "script line 1: no object in the scene is named 'buton' (the nearest names: "
              "'Button', 'Cover', 'Canvas') (waited 2 s); the click is not played");
    EXPECT_EQ(errors[1],
              "script line 2: 'Cover' is not on screen to click (it or a parent is inactive) "
              "(waited 2 s); the click is not played");
}

}  // namespace
