#include "platform/desktop/input_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/desktop/input_script.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace Platform;

constexpr double kFrame = 1.0 / 60.0;

// Two buttons at the bottom left (UI pixels), one named with a space, and two that share a
// name; the window is 540 x 960, half the UI.
struct Buttons {
    Engine engine;
    const ScreenMapping map = ScreenMapping::For(540, 960, 540, 960);

    Buttons() {
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Add(canvas, "Play Button", {0, 0});
        Add(canvas, "Twin", {400, 0});
        Add(canvas, "Twin", {800, 0});
    }
    void Add(SceneObject& canvas, const char* name, Vec2 at) {
        SceneObject& b = engine.CreateObject(name, &canvas);
        RectTransform& rect = RequireRectTransform(b);
        rect.SetAnchor({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSize({200, 100});
        b.AddComponent<Image>();
        b.AddComponent<Button>();
    }

    // The events of each frame as the script plays, each recorded when `recorder` is given.
    std::vector<std::vector<InputEvent>> Play(const std::string& text, int frames,
                                              InputRecorder* recorder) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        ScriptPlayer player(std::move(*script));
        std::vector<std::vector<InputEvent>> out;
        std::vector<std::string> shots;
        int i = 0;
        for (; i < frames && !player.QuitRequested(); ++i) {
            out.emplace_back();
            player.Advance(i * kFrame, engine, map, out.back(), shots);
            if (recorder)
                for (const InputEvent& e : out.back())
                    recorder->Record(i * kFrame, e, true, engine, map);
            if (recorder) recorder->Advance(i * kFrame);
        }
        if (recorder) recorder->End((i - 1) * kFrame);
        return out;
    }
};

bool Same(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.position == b.position && a.key == b.key;
}

// What a script plays is recorded as a script that plays the very same events in the very
// same frames; a click on a uniquely named button keeps its name.
TEST(InputRecorderTest, ARecordedScriptReplaysTheSameEventsInTheSameFrames) {
    const std::string session =
        "0.5 click \"Play Button\"\n"
        "0.7 click 450 930\n"  // on the second Twin: the name finds the first, so pixels
        "1.0 drag 50 900 250 800 0.2\n"
        "1.5 key Escape\n"
        "1.6 keydown LeftShift\n"
        "1.9 keyup LeftShift\n"
        "2.0 move 33.3 44.4\n"
        "2.1 down 10 10\n2.2 up 10 10\n"  // a press on nothing named, a frame apart
        "2.5 quit\n";
    InputRecorder recorder;
    std::vector<std::vector<InputEvent>> played;
    {
        Buttons first;  // one engine at a time
        played = first.Play(session, 1000, &recorder);
    }
    const std::string recorded = recorder.Script();
    EXPECT_NE(recorded.find("\n0.5 click \"Play Button\"\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n0.7 click 450 930\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n1.5 key Escape\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n1.6 keydown LeftShift\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n2.1 down 10 10\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n2.5 quit\n"), std::string::npos) << recorded;

    Buttons second;
    const auto replayed = second.Play(recorded, 1000, nullptr);
    ASSERT_EQ(replayed.size(), played.size()) << recorded;
    for (size_t f = 0; f < played.size(); ++f) {
        ASSERT_EQ(replayed[f].size(), played[f].size()) << "frame " << f << "\n" << recorded;
        for (size_t i = 0; i < played[f].size(); ++i)
            EXPECT_TRUE(Same(replayed[f][i], played[f][i])) << "frame " << f << " event " << i;
    }
}

// A person's click: pressed on a button, a little jitter, released frames later.
TEST(InputRecorderTest, APersonsClickOnAButtonIsRecordedByNameAtItsRelease) {
    Buttons b;
    InputRecorder r;
    auto event = [](InputEventType type, Vec2 at, PointerButton button = PointerButton::Left) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        return e;
    };
    auto record = [&](int frame, InputEvent e, bool reachedGame = true) {
        r.Record(frame * kFrame, e, reachedGame, b.engine, b.map);
    };
    record(10, event(InputEventType::PointerMove, {50, 50}));
    record(10, event(InputEventType::PointerMove, {60, 50}));  // the frame's last position
    record(12, event(InputEventType::PointerDown, {60, 50}));
    record(13, event(InputEventType::PointerMove, {63, 52}));
    record(18, event(InputEventType::PointerUp, {63, 52}));
    // Dragged off the button before the release: pixels.
    record(30, event(InputEventType::PointerDown, {60, 50}));
    record(31, event(InputEventType::PointerMove, {300, 50}));
    record(32, event(InputEventType::PointerUp, {300, 50}));
    // Taken by an overlay (the pause): pixels, since the replay's click must land there too.
    record(40, event(InputEventType::PointerDown, {60, 50}), false);
    record(40, event(InputEventType::PointerUp, {60, 50}), false);
    // Another button than the left one is not a script's.
    record(50, event(InputEventType::PointerDown, {60, 50}, PointerButton::Right));
    r.End(55 * kFrame);
    EXPECT_EQ(r.Script(),
              "# A recorded session: replay it with --script and the same --seed on the same "
              "starting\n# save.\n"
              "0.166 move 30 935\n"
              "0.3 click \"Play Button\"\n"
              "0.5 down 30 935\n"
              "0.516 move 150 935\n"
              "0.533 up 150 935\n"
              "0.666 down 30 935\n"
              "0.666 up 30 935\n"
              "0.916 quit\n");
}

// A session killed half-way: the file holds every step decided so far, written as it
// happened, and replaying it plays the same events in the same frames up to there. (The file
// used to be written only after the session, so a kill left nothing.)
TEST(InputRecorderTest, TheFileHoldsEveryDecidedStepAsTheSessionGoes) {
    const std::string session =
        "0.5 click \"Play Button\"\n"
        "1.0 drag 50 900 250 800 0.2\n"
        "1.5 key Escape\n"
        "1.6 keydown LeftShift\n"
        "5.0 quit\n";
    const std::string file = ::testing::TempDir() + "recorder-kill-" +
                             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             ".txt";
    std::vector<std::vector<InputEvent>> played;
    std::string onDisk;
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file, error)) << error;
        Buttons first;
        std::string text;
        auto script = InputScript::Parse(session, error);
        ScriptPlayer player(std::move(*script));
        std::vector<std::string> shots;
        // Killed at 2 s: the recorder is never ended.
        for (int i = 0; i <= 120; ++i) {
            played.emplace_back();
            player.Advance(i * kFrame, first.engine, first.map, played.back(), shots);
            for (const InputEvent& e : played.back())
                recorder.Record(i * kFrame, e, true, first.engine, first.map);
            recorder.Advance(i * kFrame);
        }
        std::ifstream in(file, std::ios::binary);
        onDisk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, recorder.Script());
    }
    std::remove(file.c_str());
    EXPECT_NE(onDisk.find("\n0.5 click \"Play Button\"\n"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("\n1.5 key Escape\n"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("\n1.6 keydown LeftShift\n"), std::string::npos) << onDisk;
    EXPECT_EQ(onDisk.find("quit"), std::string::npos) << onDisk;

    Buttons second;
    const auto replayed = second.Play(onDisk, 121, nullptr);
    ASSERT_EQ(replayed.size(), played.size()) << onDisk;
    for (size_t f = 0; f < played.size(); ++f) {
        ASSERT_EQ(replayed[f].size(), played[f].size()) << "frame " << f << "\n" << onDisk;
        for (size_t i = 0; i < played[f].size(); ++i)
            EXPECT_TRUE(Same(replayed[f][i], played[f][i])) << "frame " << f << " event " << i;
    }
}

// A path that cannot take the recording is refused at once, before anything is played.
TEST(InputRecorderTest, APathThatCannotBeWrittenIsRefusedAtOpening) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/dev/null/session.txt", error));
    EXPECT_NE(error.find("cannot write '/dev/null/session.txt'"), std::string::npos) << error;
    EXPECT_FALSE(recorder.Open("/dev/null", error));
    EXPECT_NE(error.find("it is not a regular file"), std::string::npos) << error;
}

}  // namespace
