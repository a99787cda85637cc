/*
 * Feeds scripted key and pointer events through the engine frame by frame and checks what game
 * code would read from the input system. The parameterised tests attach a watcher component that
 * turns one key's state into a short string per frame, so a whole press is compared as a list.
 * Other tests query the input system directly between frames. The last two leave the engine out
 * and poll a script by hand, where one poll stands for one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// What a component sees of one key in its Update hook, frame by frame: "D" went down this frame,
// "H" held, "U" released, "-" nothing.
class KeyWatcher : public Component {
public:
    KeyCode key = KeyCode::None;
    // Borrowed from the fixture and written on each update without a null check, so it must be set
    // in the AddComponentWith initialiser.
    std::vector<std::string>* seen = nullptr;

protected:
    void Update() override {
        auto& input = GetEngine().System<InputSystem>();
        std::string s;
        // The letters are appended in a fixed order, so a frame in which all three queries hold
        // reads "DHU".
        if (input.GetKeyDown(key)) s += "D";
        if (input.GetKey(key)) s += "H";
        if (input.GetKeyUp(key)) s += "U";
        seen->push_back(s.empty() ? "-" : s);
    }
};

class InputSystemTest : public ::testing::TestWithParam<KeyCode> {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    // Bound from engine, so it has to be declared after it.
    InputSystem& input = engine.System<InputSystem>();
    std::vector<std::string> seen;

    void Watch(KeyCode key) {
        engine.CreateObject("Watcher").AddComponentWith<KeyWatcher>([&](KeyWatcher& w) {
            w.key = key;
            w.seen = &seen;
        });
        engine.RunFrame();  // Start
        // Drops whatever the warm-up frame recorded, so that seen[0] is the first frame of the
        // script queued next.
        seen.clear();
    }
};

TEST_P(InputSystemTest, AKeyGoesDownInOneFrameOnly) {
    Watch(GetParam());
    // Then(2) puts the release two frames after the press: down in frame 1, held in frame 2, up in
    // frame 3. The release frame reads "U" without "H".
    input.Script().KeyDown(GetParam()).Then(2).KeyUp(GetParam());
    engine.RunFrames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "U", "-", "-"}));
}

TEST_P(InputSystemTest, ATapWithinOneFrameIsSeenDownHeldAndUp) {
    Watch(GetParam());
    // Without Then both events share a frame. The key still counts as held there, so code that
    // checks only GetKey doesn't miss a quick tap.
    input.Script().KeyDown(GetParam()).KeyUp(GetParam());
    engine.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"DHU", "-"}));
}

TEST_P(InputSystemTest, ARepeatWhileHeldIsNotANewPress) {
    Watch(GetParam());
    input.Script().KeyDown(GetParam()).Then().KeyDown(GetParam()).Then().KeyUp(GetParam());
    engine.RunFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "U"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, InputSystemTest,
                         ::testing::Values(KeyCode::Escape, KeyCode::Space, KeyCode::A),
                         [](const ::testing::TestParamInfo<KeyCode>& tested) {
                             // Test names must be unique within the suite, so a key added to the
                             // values needs its own case here; the default would name it "A"
                             // again.
                             switch (tested.param) {
                                 case KeyCode::Escape:
                                     return std::string("Escape");
                                 case KeyCode::Space:
                                     return std::string("Space");
                                 default:
                                     return std::string("A");
                             }
                         });

TEST(InputSystem, OtherKeysAreUntouched) {
    Engine engine;
    auto& input = engine.System<InputSystem>();
    input.Script().KeyDown(KeyCode::Space);
    engine.RunFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    engine.RunFrame();
    // Space was never released; only the press has passed.
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST(InputSystem, PointerPositionAndButtonsFollowTheEvents) {
    Engine engine;
    auto& input = engine.System<InputSystem>();
    EXPECT_FALSE(input.PointerPresent());
    input.Script()
        .PointerMove({10, 20})
        .Then()
        .PointerDown({100, 200})
        .PointerMove({120, 210})
        .Then()
        .PointerUp({130, 220}, PointerButton::Left);
    engine.RunFrame();
    EXPECT_TRUE(input.PointerPresent());
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 20}));
    EXPECT_FALSE(input.GetPointer());

    engine.RunFrame();
    // Two events in this frame carry positions, {100, 200} and then {120, 210}; the later one
    // wins.
    EXPECT_EQ(input.PointerPosition(), (Vec2{120, 210}));
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_FALSE(input.GetPointer(PointerButton::Right));
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_EQ(input.FrameEvents()[0].type, InputEventType::PointerDown);

    engine.RunFrame();
    EXPECT_EQ(input.PointerPosition(), (Vec2{130, 220}));
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());

    engine.RunFrame();
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_EQ(input.PointerPosition(), (Vec2{130, 220}));  // stays where it was left
}

TEST(ScriptedInput, TheCursorKeepsItsPlaceOnTheTimelineAsFramesPass) {
    ScriptedInput script;
    std::vector<InputEvent> out;
    // The press is due at the first poll and the release at the third, where the cursor stays.
    script.KeyDown(KeyCode::A).Then(2).KeyUp(KeyCode::A);
    script.Poll(out);  // frame 1: the down
    ASSERT_EQ(out.size(), 1u);
    out.clear();
    // The cursor still points at the up's frame, now one poll away.
    script.KeyDown(KeyCode::Space);
    script.Poll(out);  // frame 2: nothing
    EXPECT_TRUE(out.empty());
    script.Poll(out);  // frame 3: the up and the space, in order of queuing
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].key, KeyCode::A);
    EXPECT_EQ(out[0].type, InputEventType::KeyUp);
    EXPECT_EQ(out[1].key, KeyCode::Space);
    out.clear();
    // The cursor never falls behind the next frame.
    script.Poll(out);
    // An empty poll has just passed, yet this key must arrive at the very next poll.
    script.KeyDown(KeyCode::Escape);
    script.Poll(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, KeyCode::Escape);
    EXPECT_EQ(script.PendingFrames(), 0);
}

TEST(ScriptedInput, DragSpreadsItsMovesOverFrames) {
    ScriptedInput script;
    script.Drag({0, 0}, {30, 60}, 3);
    std::vector<std::vector<InputEvent>> frames;
    // Each pass takes one frame, empty or not, so the index in frames is the frame number.
    while (script.PendingFrames() > 0) {
        frames.emplace_back();
        script.Poll(frames.back());
    }
    // One frame for the press, three for the moves and one for the release. Each move covers a
    // third of the way: 30 / 3 = 10 across and 60 / 3 = 20 up.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0][0].type, InputEventType::PointerDown);
    EXPECT_EQ(frames[1][0].position, (Vec2{10, 20}));
    EXPECT_EQ(frames[2][0].position, (Vec2{20, 40}));
    EXPECT_EQ(frames[3][0].position, (Vec2{30, 60}));
    EXPECT_EQ(frames[4][0].type, InputEventType::PointerUp);
    EXPECT_EQ(frames[4][0].position, (Vec2{30, 60}));
}

}  // namespace
