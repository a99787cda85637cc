// The game executable as a user runs it: refusals of bad input, and what its window shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_runner.h"
#include "png_image.h"

namespace {

namespace fs = std::filesystem;

// The game's buttons: the body and its lit upper half; an owned pose's buy button.
constexpr Rgb kButton{255, 191, 38};
constexpr Rgb kButtonLit{255, 211, 108};
constexpr Rgb kOwned{89, 217, 77};
constexpr Rgb kOwnedLit{142, 228, 134};
// The button that goes on (Play, Next), and the titles.
constexpr Rgb kGo{77, 209, 77};
constexpr Rgb kGoLit{134, 224, 134};
constexpr Rgb kTitle{255, 214, 51};

// The icon buttons, the cash's coin, the health bars' fills.
constexpr Rgb kIconButton{51, 153, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{255, 217, 51};
// The health bars' dark track (over the sky).
constexpr Rgb kHealthTrack{28, 33, 80};

// The menu's Play, then the drag both ways that starts the first level's fight, as the same
// UI pixels on a window of any size (the UI scales with the window and keeps to its centre).
std::string FightSteps(int width, int height) {
    const float k = std::min(width / 1080.0f, height / 1920.0f) / 0.5f;
    auto at = [&](float x, float y) {
        return std::to_string(std::lround(width / 2.0f + (x - 270) * k)) + " " +
               std::to_string(std::lround(height / 2.0f + (y - 480) * k));
    };
    return "1.1 click PlayButton\n1.5 down " + at(270, 500) + "\n1.55 move " + at(310, 500) +
           "\n1.6 move " + at(350, 500) + "\n1.7 move " + at(270, 500) + "\n1.8 move " +
           at(190, 500) + "\n1.85 up " + at(190, 500) + "\n";
}

// The share of a button's colour in a region, its body and lit half together.
float ButtonShare(const ScreenCheck& s, Region r, Rgb body = kButton, Rgb lit = kButtonLit) {
    return s.Share(r, {body, 30}) + s.Share(r, {lit, 30});
}
// The fighters.
constexpr Rgb kPlayerBody{51, 115, 230};
constexpr Rgb kOpponentBody{217, 64, 51};

using GameRunner::Command;
using GameRunner::GameRun;
using GameRunner::Quote;

class GameAppTest : public GameRunner::GameRunnerTest {
protected:
    // Loads a screenshot the run was to save; skips the test where no window can open.
    PngImage Shot(const GameRun& run, const std::string& name) {
        if (run.output.find("no display") != std::string::npos)
            ADD_FAILURE() << "no window could open here:\n" << run.output;
        auto image = PngImage::Load(Out(name));
        if (!image) {
            ADD_FAILURE() << "no screenshot " << name << ":\n" << run.output;
            return {};
        }
        return *image;
    }
};

TEST_F(GameAppTest, BadInputIsRefusedWithStatusTwo) {
    const std::string script = File("bad.txt", "0.5 click Button\n1.0 jump 3 4\n");
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {"--bogus", "game: unknown option '--bogus'"},
        {"--seed -1", "game: --seed needs a whole number from 0 to 18446744073709551615"},
        {"--seed 9223372036854775808", ""},  // 2^63 is a valid seed
        {"--frames abc", "game: --frames needs a whole number of frames"},
        {"--script " + Out("missing.txt"), "game: --script: cannot read"},
        {"--script /dev/zero", "game: --script: cannot read '/dev/zero': it is not a regular file"},
        {"--script " + dir_.string(), "it is not a regular file"},
        {"--script " + script + " --record " + script, "--record would write over the --script"},
        {"--script " + script, "bad.txt: line 2: unknown step 'jump'"},
        {"--headless --scene Nowhere", "game: --scene: no scene 'Nowhere' in the build list"},
        {"--headless --frames 1 --record " + script + "/r.txt", "game: --record: cannot write"},
        {"--headless --frames 1 --record " + dir_.string(), "it is not a regular file"},
    };
    for (const Case& c : cases) {
        GameRun r = Game(c.args + (c.message.empty() ? " --headless --frames 1" : ""));
        if (c.message.empty()) {
            EXPECT_EQ(r.status, 0) << c.args << "\n" << r.output;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

// Headless, a script runs to its end, past the default 300 frames; a budget that ends the
// session first leaves steps unplayed, which are reported and make the status 1.
TEST_F(GameAppTest, AScriptRunsToItsEndUnlessABudgetStopsIt) {
    const std::string script =
        File("long.txt", "0.5 click ShopButton\n6.0 click ShopBackButton\n8.0 quit\n");
    GameRun whole = Game("--headless --script " + script);
    EXPECT_EQ(whole.status, 0) << whole.output;
    EXPECT_NE(whole.output.find("after 481 frames"), std::string::npos) << whole.output;

    GameRun cut = Game("--headless --frames 120 --script " + script);
    EXPECT_EQ(cut.status, 1) << cut.output;
    EXPECT_NE(cut.output.find("the session ended before 2 steps (the first at line 2, due at 6 s)"),
              std::string::npos)
        << cut.output;

    // Steps after the script's own quit are unplayed too.
    const std::string early =
        File("early.txt", "0.5 click ShopButton\n1.0 quit\n6.0 click ShopBackButton\n");
    GameRun quit = Game("--headless --script " + early);
    EXPECT_EQ(quit.status, 1) << quit.output;
    EXPECT_NE(quit.output.find("the quit at line 2 ended the session before 1 step (the first at "
                               "line 3, due at 6 s)"),
              std::string::npos)
        << quit.output;
}

// A disk that fills while a picture is written (a 16 KB file-size limit, writes past it failing
// as on a full disk) once gave an empty or cut PNG reported as saved, with status 0. Now the
// failure is said, the status is 1 and no partial file is left, nor its temporary.
TEST_F(GameAppTest, AScreenshotThatCannotBeWrittenWholeIsReportedAndLeavesNothing) {
    const std::string script =
        File("shots.txt", "0.2 screenshot " + Out("scripted.png") + "\n0.3 quit\n");
    GameRun r =
        Command("bash -c " + Quote("ulimit -f 16 && trap '' XFSZ && exec " + Quote(GAME_EXE) +
                                   " --data-dir " + Quote(Out("data")) + " --script " + script +
                                   " --screenshot " + Out("last.png")));
    EXPECT_EQ(r.status, 1) << r.output;
    for (const std::string name : {"scripted.png", "last.png"}) {
        EXPECT_NE(r.output.find("could not save the screenshot '" + Out(name) + "': cannot write"),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::exists(Out(name))) << name;
        EXPECT_FALSE(fs::exists(Out(name) + ".tmp")) << name;
    }
    EXPECT_EQ(r.output.find("screenshot saved"), std::string::npos) << r.output;
}

TEST_F(GameAppTest, ShowcaseFrameShowsWhatItHolds) {
    GameRun r = Game("--scene Showcase --frames 60 --screenshot " + Out("showcase.png"));
    ASSERT_EQ(r.status, 0) << r.output;
    PngImage image = Shot(r, "showcase.png");
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    ScreenCheck s(image);

    // The sky is graded from its colour, deeper at the top; the ground is green.
    EXPECT_GT(s.Share({0.45f, 0.15f, 0.55f, 0.17f}, {{140, 191, 242}, 24}), 0.95f);
    EXPECT_LT(s.Mean({0.4f, 0, 0.6f, 0.01f}).b + 8, s.Mean({0.4f, 0.3f, 0.6f, 0.31f}).b);
    EXPECT_GT(s.Dominant({0.4f, 0.75f, 0.6f, 0.8f}, 1, 40), 0.9f);
    // The red box in the middle, lit.
    EXPECT_GT(s.Dominant({0.42f, 0.48f, 0.58f, 0.56f}, 0, 100), 0.95f);
    // The blue sphere on the left, the yellow capsule on the right.
    EXPECT_GT(s.Dominant({0.1f, 0.47f, 0.2f, 0.52f}, 2, 60), 0.9f);
    EXPECT_GT(s.Share({0.8f, 0.48f, 0.88f, 0.52f}, {{190, 170, 20}, 60}), 0.8f);
    // Confetti over the capsule, fire over the sphere.
    EXPECT_GT(s.Share({0.7f, 0.28f, 1.0f, 0.45f}, {{220, 50, 220}, 70}), 0.01f);
    EXPECT_GT(s.Share({0.05f, 0.25f, 0.25f, 0.44f}, {{240, 120, 25}, 70}), 0.01f);
    // The floating "-3" above the box: red strokes on the sky and body behind it.
    EXPECT_GT(s.Dominant({0.42f, 0.33f, 0.58f, 0.40f}, 0, 120), 0.05f);
    // The title panel with its text, the green button with its label.
    EXPECT_GT(s.Share({0.05f, 0.025f, 0.95f, 0.13f}, {{26, 31, 51}, 20}), 0.6f);
    EXPECT_GT(s.Detail({0.2f, 0.03f, 0.8f, 0.09f}), 0.03f);
    EXPECT_GT(s.Share({0.23f, 0.86f, 0.77f, 0.93f}, {{38, 179, 77}, 10}), 0.6f);
    EXPECT_GT(s.Detail({0.3f, 0.87f, 0.7f, 0.92f}), 0.03f);
    // The slider filled to a quarter, the debug window of the immediate-mode GUI.
    EXPECT_GT(s.Dominant({0.14f, 0.805f, 0.25f, 0.815f}, 2, 40), 0.8f);
    EXPECT_GT(s.Share({0.05f, 0.21f, 0.4f, 0.26f}, {{20, 22, 30}, 30}), 0.6f);
}

TEST_F(GameAppTest, ScriptedInputReachesTheWidgets) {
    const std::string script = File("session.txt", "0.3 screenshot " + Out("before.png") +
                                                       "\n"
                                                       "0.5 click ShowcaseButton\n"
                                                       "0.5 click ShowcaseToggle\n"
                                                       "0.6 drag 75 780 270 780 0.3\n"
                                                       "1.2 screenshot " +
                                                       Out("after.png") +
                                                       "\n"
                                                       "1.3 key Escape\n"
                                                       "1.4 screenshot " +
                                                       Out("paused.png") +
                                                       "\n"
                                                       "1.5 quit\n");
    GameRun r = Game("--scene Showcase --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    PngImage before = Shot(r, "before.png"), after = Shot(r, "after.png"),
             paused = Shot(r, "paused.png");
    ScreenCheck b(before), a(after), p(paused);
    const Region box{0.42f, 0.48f, 0.58f, 0.56f};
    const Region sphere{0.1f, 0.47f, 0.2f, 0.52f};
    const Region pastTheBoxEdge{0.65f, 0.5f, 0.67f, 0.52f};

    // The button painted the box purple (blue over green), the toggle hid the sphere, the
    // slider turned the box so that a corner shows past its old edge.
    EXPECT_GT(b.Dominant(box, 0, 100), 0.95f);
    EXPECT_GT(a.Dominant(box, 2, 30), 0.95f);
    EXPECT_GT(a.Mean(box).r, a.Mean(box).g + 40);
    EXPECT_GT(b.Dominant(sphere, 2, 60), 0.9f);
    EXPECT_LT(a.Dominant(sphere, 2, 60), 0.1f);
    EXPECT_GT(b.Dominant(pastTheBoxEdge, 1, 40), 0.9f);
    EXPECT_GT(a.Dominant(pastTheBoxEdge, 2, 40), 0.5f);

    // Escape paused: the picture is dimmed under the pause text.
    const Rgb lit = a.Mean({0, 0.15f, 1, 0.3f}), dim = p.Mean({0, 0.15f, 1, 0.3f});
    EXPECT_LT(dim.r + dim.g + dim.b, (lit.r + lit.g + lit.b) * 0.6);
    EXPECT_GT(p.Detail({0.2f, 0.4f, 0.8f, 0.5f}), 0.02f);
}

TEST_F(GameAppTest, GameStartsOnTheLoadingScreenAndOpensTheMainMenu) {
    GameRun loading = Game("--frames 3 --screenshot " + Out("loading.png"));
    ASSERT_EQ(loading.status, 0) << loading.output;
    ScreenCheck l(Shot(loading, "loading.png"));
    // The cover fills the screen, with the game's title in its gold above the start-up
    // progress written on it.
    EXPECT_GT(l.Share({0, 0, 1, 0.2f}, {{18, 20, 31}, 3}), 0.95f);
    EXPECT_GT(l.Share({0, 0.2f, 1, 0.35f}, {kTitle, 30}), 0.05f);
    EXPECT_GT(l.Detail({0.2f, 0.42f, 0.8f, 0.48f}), 0.01f);

    GameRun menu = Game("--seconds 1 --screenshot " + Out("menu.png"));
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(menu.output.find("game: scene 'Game' after 60 frames"), std::string::npos)
        << menu.output;
    ScreenCheck m(Shot(menu, "menu.png"));
    // The title in gold on the shaded sky, the green Play and the yellow Shop buttons with
    // their labels.
    EXPECT_GT(m.Share({0.1f, 0.11f, 0.9f, 0.24f}, {kTitle, 30}), 0.05f);
    const Region playButton{0.25f, 0.57f, 0.75f, 0.64f}, shopButton{0.25f, 0.685f, 0.75f, 0.755f};
    EXPECT_GT(ButtonShare(m, playButton, kGo, kGoLit), 0.6f);
    EXPECT_GT(ButtonShare(m, shopButton), 0.6f);
    for (Region button : {playButton, shopButton})
        EXPECT_GT(m.Detail(button), 0.015f);
    // Icons, white on blue buttons: the speaker of the sound pair, the note of the sound flag.
    for (Region icon : {Region{0.06f, 0.035f, 0.145f, 0.08f}, Region{0.22f, 0.035f, 0.3f, 0.08f}}) {
        EXPECT_GT(m.Share(icon, {kIconButton, 60}), 0.15f);
        EXPECT_GT(m.Share(icon, {kWhite, 40}), 0.08f);
    }
    // Both fighters stand on their trampolines behind the menu (toon-shaded, outlined).
    EXPECT_GT(m.Dominant({0.1f, 0.45f, 0.3f, 0.58f}, 2, 40), 0.01f);
    EXPECT_GT(m.Dominant({0.7f, 0.45f, 0.9f, 0.58f}, 0, 60), 0.01f);
}

// A button held down is drawn squashed, a little wider and flatter; let go, it is whole again.
TEST_F(GameAppTest, AHeldButtonIsDrawnSquashed) {
    const std::string script = File("press.txt", "1.0 screenshot " + Out("up.png") +
                                                     "\n1.05 down 270 580\n1.1 screenshot " +
                                                     Out("held.png") + "\n1.15 quit\n");
    GameRun r = Game("--script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    ScreenCheck up(Shot(r, "up.png")), held(Shot(r, "held.png"));
    // Play's top edge (y 0.56) comes down; its sides (x 0.222 and 0.778) go out.
    const Region top{0.4f, 0.561f, 0.6f, 0.565f};
    const Region left{0.212f, 0.59f, 0.217f, 0.61f}, right{0.783f, 0.59f, 0.788f, 0.61f};
    EXPECT_GT(ButtonShare(up, top, kGo, kGoLit), 0.8f);
    EXPECT_LT(ButtonShare(held, top, kGo, kGoLit), 0.2f);
    for (Region side : {left, right}) {
        EXPECT_LT(ButtonShare(up, side, kGo, kGoLit), 0.2f);
        EXPECT_GT(ButtonShare(held, side, kGo, kGoLit), 0.5f);
    }
}

// One scripted session on a fresh save: the menu's Play, the drag that starts the fight, the
// fight to the opponent's knock-out, the end screen. Frames are fixed, so the run repeats.
TEST_F(GameAppTest, ScriptedFightFromTheMenuToTheEndScreen) {
    std::string steps = FightSteps(540, 960);
    const std::pair<const char*, const char*> shots[] = {
        {"1.3", "start.png"}, {"3.0", "flight.png"},    {"3.8", "closing.png"},
        {"4.1", "hit.png"},   {"18.5", "knockout.png"}, {"25.0", "end.png"}};
    for (const auto& [at, name] : shots)
        steps += std::string(at) + " screenshot " + Out(name) + "\n";
    GameRun r = Game("--script " + File("fight.txt", steps + "25.1 quit\n"));
    ASSERT_EQ(r.status, 0) << r.output;

    // The fight's HUD: the pause icon, white on its blue button in the top-left corner; the
    // pose button of the pose the first level owns, its figure drawn in white.
    ScreenCheck start(Shot(r, "start.png"));
    const Region pause{0.06f, 0.035f, 0.145f, 0.08f}, poseButton{0.2f, 0.835f, 0.33f, 0.885f};
    EXPECT_GT(start.Share(pause, {kIconButton, 60}), 0.2f);
    EXPECT_GT(start.Share(pause, {kWhite, 40}), 0.08f);
    EXPECT_GT(start.Share(poseButton, {kWhite, 40}), 0.1f);
    // The gold coin beside the cash.
    EXPECT_GT(start.Share({0.64f, 0.015f, 0.71f, 0.06f}, {kGold, 40}), 0.2f);

    // Health bars under the top row, full at the fight's start: the player's green on the left,
    // the opponent's red on the right (each with a heart on its outer end); the opponent's has
    // 11 hit points, of which the bar's outer end shows the tenth.
    const Region playerBar{0.15f, 0.13f, 0.45f, 0.15f}, opponentBar{0.55f, 0.13f, 0.85f, 0.15f};
    const Region opponentLast{0.842f, 0.132f, 0.858f, 0.148f};
    EXPECT_GT(start.Dominant(playerBar, 1, 60), 0.6f);
    EXPECT_GT(start.Dominant(opponentBar, 0, 60), 0.6f);
    EXPECT_GT(start.Dominant(opponentLast, 0, 60), 0.9f);

    // Mid-flight: the blue player and the red opponent in the air, above the beds and the
    // backdrop's red props, both trampolines below.
    ScreenCheck flight(Shot(r, "flight.png"));
    const Region air{0, 0.25f, 1, 0.52f};
    EXPECT_GT(flight.Dominant(air, 2, 60), 0.001f);
    EXPECT_GT(flight.Dominant(air, 0, 80), 0.001f);

    // Closing in on each other the camera frames the pair so near that the player's fighter,
    // lit or shaded, is at least a fifth of the window's height long (looked for below the
    // HUD, whose icon buttons are blue too).
    ScreenCheck closing(Shot(r, "closing.png"));
    const PixelBox player = closing.Extent({0, 0.2f, 1, 0.9f}, kPlayerBody);
    EXPECT_GE(std::max(player.Width(), player.Height()), closing.Height() / 5)
        << player.x0 << "," << player.y0 << " " << player.Width() << "x" << player.Height();

    // Just after the first blow: the part it struck marked yellow, blood in the air.
    ScreenCheck hit(Shot(r, "hit.png"));
    EXPECT_GT(hit.Share(air, {{255, 242, 51}, 45}), 0.0001f);
    EXPECT_GT(hit.Share(air, {{150, 20, 20}, 50}), 0.0005f);
    // The opponent's loss floats over the blow as a green "-N"; its bar has lost its end.
    EXPECT_GT(hit.Share(air, {{0, 255, 0}, 60}), 0.0005f);
    EXPECT_GT(hit.Dominant(playerBar, 1, 60), 0.6f);
    EXPECT_LT(hit.Dominant(opponentLast, 0, 60), 0.1f);
    EXPECT_GT(hit.Dominant(opponentBar, 0, 60), 0.3f);

    // Knocked out: the player dances on its bed, which the camera frames close below the
    // "YOU WIN!" caption; the opponent's ragdoll lies on the other bed behind.
    ScreenCheck ko(Shot(r, "knockout.png"));
    // Below the HUD, whose icon buttons are blue too.
    const PixelBox dancer = ko.Extent({0, 0.2f, 1, 0.9f}, kPlayerBody);
    EXPECT_GE(dancer.Height(), ko.Height() / 5);
    EXPECT_GT(dancer.y0, ko.Height() / 4);
    EXPECT_GT(ko.Extent({0, 0.3f, 1, 0.7f}, kOpponentBody).Width(), ko.Width() / 10);
    EXPECT_GT(ko.Share({0.2f, 0.17f, 0.8f, 0.24f}, {kTitle, 20}), 0.05f);
    // The health bars give way to the caption.
    EXPECT_LT(ko.Dominant(playerBar, 1, 40), 0.05f);
    EXPECT_LT(ko.Share(opponentBar, {kHealthTrack, 30}), 0.05f);

    // The end screen: three stars lit gold, the reward, Next and x2 coins.
    ScreenCheck end(Shot(r, "end.png"));
    EXPECT_GT(end.Share({0.2f, 0.29f, 0.8f, 0.36f}, {kTitle, 20}), 0.2f);
    EXPECT_GT(end.Detail({0.3f, 0.38f, 0.7f, 0.43f}), 0.03f);
    EXPECT_GT(ButtonShare(end, {0.25f, 0.59f, 0.75f, 0.64f}, kGo, kGoLit), 0.5f);
    EXPECT_GT(ButtonShare(end, {0.25f, 0.71f, 0.75f, 0.77f}), 0.5f);
    // The fight's HUD is gone under it: no health bars, no pause, no pose buttons.
    EXPECT_LT(end.Dominant(playerBar, 1, 40), 0.05f);
    EXPECT_LT(end.Share(opponentBar, {kHealthTrack, 30}), 0.05f);
    EXPECT_LT(end.Share(pause, {kIconButton, 60}), 0.02f);
    EXPECT_LT(end.Share(poseButton, {kWhite, 40}), 0.02f);
}

// A window of another shape than the phone's: the menu's shade and the end screen cover all of
// it, the HUD keeps to its corners, the layout to its middle. The same fight is played as on
// the phone-shaped window.
TEST_F(GameAppTest, EveryWindowShapeIsFilled) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{800, 600}, Shape{1280, 720}}) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(size);
        // The menu, and two frames later the fight's panel without a shade, the camera still.
        std::string steps = "1.0 screenshot " + Out(size + "menu.png") + "\n" +
                            FightSteps(shape.width, shape.height) + "1.14 screenshot " +
                            Out(size + "play.png") + "\n18.5 screenshot " +
                            Out(size + "knockout.png") + "\n25.0 screenshot " +
                            Out(size + "end.png") + "\n25.1 quit\n";
        GameRun r =
            Game("--window " + size + " --script " + File(size + ".txt", steps), size + "data");
        ASSERT_EQ(r.status, 0) << r.output;
        PngImage menuImage = Shot(r, size + "menu.png");
        ASSERT_EQ(menuImage.width, shape.width);
        ASSERT_EQ(menuImage.height, shape.height);
        ScreenCheck menu(menuImage), play(Shot(r, size + "play.png"));
        ScreenCheck ko(Shot(r, size + "knockout.png")), end(Shot(r, size + "end.png"));

        // The shades reach the window's left and right edges: there the menu is as much darker
        // than the fight's panel as the end screen than the knock-out before it.
        auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
        for (Region edge : {Region{0, 0.12f, 0.08f, 0.8f}, Region{0.92f, 0.12f, 1, 0.8f}}) {
            const float menuShade = static_cast<float>(brightness(menu.Mean(edge))) /
                                    static_cast<float>(brightness(play.Mean(edge)));
            EXPECT_LT(menuShade, 0.8f) << edge.x0;
            EXPECT_GT(menuShade, 0.5f) << edge.x0;
            const Region sky{edge.x0, 0.12f, edge.x1, 0.35f};
            const float endShade = static_cast<float>(brightness(end.Mean(sky))) /
                                   static_cast<float>(brightness(ko.Mean(sky)));
            EXPECT_LT(endShade, 0.8f) << edge.x0;
        }
        // The coin of the cash in the window's top-right corner, the pause button in its
        // top-left.
        EXPECT_GT(play.Share({0.8f, 0, 1, 0.08f}, {kGold, 40}), 0.01f);
        EXPECT_GT(play.Share({0, 0, 0.1f, 0.12f}, {kIconButton, 60}), 0.1f);
        // Play in the middle of the menu; the end screen's lit stars and Next in the middle.
        EXPECT_GT(ButtonShare(menu, {0.45f, 0.585f, 0.55f, 0.625f}, kGo, kGoLit), 0.6f);
        EXPECT_GT(end.Share({0.42f, 0.3f, 0.58f, 0.36f}, {kTitle, 20}), 0.15f);
        EXPECT_GT(ButtonShare(end, {0.45f, 0.61f, 0.55f, 0.65f}, kGo, kGoLit), 0.5f);
    }
}

// A recording killed during play keeps the steps played up to the kill, and replays them. The
// session is a script that visits the shop and then waits for ever; it is killed once its
// recording shows the way back from the shop. (The file used to be written only after the
// session: a killed game recorded nothing, and a bad path was found only at the end.)
TEST_F(GameAppTest, AKilledRecordingKeepsWhatWasPlayed) {
    const std::string script =
        File("shop.txt", "0.5 click ShopButton\n1.5 click ShopBackButton\n9999999 quit\n");
    const fs::path recording = dir_ / "killed.txt";
    const std::string command = "exec " + Quote(GAME_EXE) + " --headless --data-dir " +
                                Quote(Out("data")) + " --script " + script + " --record " +
                                Quote(recording.string()) + " >/dev/null 2>&1";
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until the way back is recorded, or the game ends by itself; at most a minute.
    bool recorded = false;
    int status = 0;
    for (int i = 0; i < 1200 && !recorded; ++i) {
        recorded = Read("killed.txt").find(" click ShopBackButton\n") != std::string::npos;
        if (!recorded && waitpid(game, &status, WNOHANG) == game) break;
        if (!recorded) usleep(50000);
    }
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    const std::string kept = Read("killed.txt");
    ASSERT_TRUE(recorded) << "nothing recorded before the kill:\n" << kept;
    EXPECT_NE(kept.find(" click ShopButton\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("quit"), std::string::npos) << kept;

    GameRun replayed = Game("--headless --script " + recording.string(), "replay");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.output.find("script line"), std::string::npos) << replayed.output;
}

// A whole fight played by a script and recorded; the recording, replayed on a fresh save with
// the same seed, is the same session: the same end screen, byte for byte, the same saved values.
TEST_F(GameAppTest, ARecordedSessionReplaysTheSame) {
    const std::string fight = File("fight.txt",
                                   "1.1 click PlayButton\n"
                                   "1.5 down 270 500\n1.55 move 310 500\n1.6 move 350 500\n"
                                   "1.7 move 270 500\n1.8 move 190 500\n1.85 up 190 500\n"
                                   "6.0 key Escape\n7.0 key Escape\n"  // a pause on the way
                                   "12 drag 100 600 400 600 0.5\n"
                                   "25.1 quit\n");
    GameRun played = Game("--script " + fight + " --record " + Out("recorded.txt") +
                              " --screenshot " + Out("played.png"),
                          "first");
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string recorded = Read("recorded.txt");
    EXPECT_NE(recorded.find("\n1.1 click PlayButton\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n25.1 quit\n"), std::string::npos) << recorded;

    GameRun replayed =
        Game("--script " + Out("recorded.txt") + " --screenshot " + Out("replayed.png"), "second");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const std::string first = Read("played.png"), second = Read("replayed.png");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the replay's last frame differs";
    const std::string save = Read("first/settings.json");
    EXPECT_NE(save.find("\"Cash\""), std::string::npos) << save;  // the fight was won and paid
    EXPECT_EQ(save, Read("second/settings.json"));
}

TEST_F(GameAppTest, ShopShowsEveryPoseWithItsPrice) {
    const std::string script = File(
        "shop.txt", "1.0 click ShopButton\n1.8 screenshot " + Out("shop.png") + "\n1.9 quit\n");
    GameRun r = Game("--script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    ScreenCheck s(Shot(r, "shop.png"));
    EXPECT_GT(s.Detail({0.3f, 0.06f, 0.7f, 0.13f}), 0.05f);  // "POSES"
    // Six buy buttons in two columns, each with its price (or "Purchase") written on it; the
    // first level's set-up owns pose 1, whose button is green.
    int pose = 0;
    for (float y : {0.315f, 0.523f, 0.731f})
        for (float x : {0.12f, 0.585f}) {
            const Region price{x, y, x + 0.29f, y + 0.05f};
            const float share =
                pose == 1 ? ButtonShare(s, price, kOwned, kOwnedLit) : ButtonShare(s, price);
            EXPECT_GT(share, 0.5f) << pose;
            EXPECT_GT(s.Detail(price), 0.05f) << pose;
            ++pose;
        }
    // Back, above the ad banner at the bottom.
    EXPECT_GT(ButtonShare(s, {0.25f, 0.82f, 0.75f, 0.885f}), 0.5f);
    EXPECT_GT(s.Share({0, 0.92f, 1, 1}, {{245, 245, 245}, 10}), 0.6f);
}

// The ad facility over the window (the showcase starts it; A shows a rewarded ad, B the
// banner, M the mediation debug menu): the ad covers the game until its close button is pressed.
TEST_F(GameAppTest, AdsAreDrawnOverTheGame) {
    const std::string script =
        File("ads.txt", "1.5 key A\n2.0 screenshot " + Out("ad.png") +
                            "\n2.1 click 478 61\n2.3 key B\n2.4 key M\n3.6 screenshot " +
                            Out("banner.png") + "\n3.7 quit\n");
    GameRun r = Game("--scene Showcase --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;

    // The full-screen ad: a dark ground, the card with its kind, the countdown, the close button.
    ScreenCheck ad(Shot(r, "ad.png"));
    EXPECT_GT(ad.Share({0, 0.12f, 1, 0.26f}, {{18, 22, 38}, 3}), 0.95f);
    EXPECT_GT(ad.Share({0.1f, 0.3f, 0.9f, 0.56f}, {{250, 180, 40}, 10}), 0.7f);
    EXPECT_GT(ad.Detail({0.15f, 0.34f, 0.85f, 0.4f}), 0.05f);   // "Test rewarded ad"
    EXPECT_GT(ad.Detail({0.25f, 0.65f, 0.75f, 0.69f}), 0.05f);  // "Reward in 5 s"
    EXPECT_GT(ad.Share({0.84f, 0.04f, 0.93f, 0.08f}, {{255, 255, 255}, 30}), 0.5f);

    // Closed, the game is back; the banner at the bottom, the debug menu over the middle.
    ScreenCheck after(Shot(r, "banner.png"));
    EXPECT_GT(after.Share({0.45f, 0.15f, 0.55f, 0.17f}, {{140, 191, 242}, 24}), 0.95f);
    EXPECT_GT(after.Share({0, 0.92f, 1, 1}, {{245, 245, 245}, 10}), 0.6f);
    EXPECT_GT(after.Detail({0.2f, 0.92f, 0.8f, 0.96f}), 0.03f);  // "Test banner"
    EXPECT_GT(after.Detail({0.1f, 0.3f, 0.6f, 0.47f}), 0.05f);   // the units' readiness
    EXPECT_GT(after.Share({0.3f, 0.65f, 0.7f, 0.7f}, {{41, 74, 122}, 25}), 0.6f);  // Close
}

// Escape during a full-screen ad: the ad stays on top with its text, and the pause shows once
// the ad is closed.
TEST_F(GameAppTest, ThePauseWaitsForAFullScreenAd) {
    const std::string script =
        File("ad-pause.txt", "1.5 key A\n1.8 key Escape\n2.0 screenshot " + Out("ad.png") +
                                 "\n2.1 click 478 61\n2.3 screenshot " + Out("paused.png") +
                                 "\n2.4 quit\n");
    GameRun r = Game("--scene Showcase --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    ScreenCheck ad(Shot(r, "ad.png"));
    EXPECT_GT(ad.Share({0.1f, 0.3f, 0.9f, 0.56f}, {{250, 180, 40}, 10}), 0.7f);  // not dimmed
    EXPECT_GT(ad.Detail({0.15f, 0.34f, 0.85f, 0.4f}), 0.05f);  // "Test rewarded ad"
    EXPECT_GT(ad.Share({0, 0.12f, 1, 0.26f}, {{18, 22, 38}, 3}), 0.95f);
    // Closed: the game, dimmed under "Paused".
    ScreenCheck paused(Shot(r, "paused.png"));
    const Rgb sky = paused.Mean({0.45f, 0.15f, 0.55f, 0.17f});
    EXPECT_LT(sky.r + sky.g + sky.b, (140 + 191 + 242) * 0.6) << sky.r << " " << sky.g;
    EXPECT_GT(paused.Detail({0.2f, 0.4f, 0.8f, 0.5f}), 0.02f);
}

// Without a display the game plays the simulator's few fights on a throwaway save, says where,
// and leaves the player's own data folder alone.
TEST_F(GameAppTest, WithoutADisplayTheDemonstrationKeepsOffTheSave) {
    const fs::path home = dir_ / "home", xdg = dir_ / "xdg", tmp = dir_ / "tmp";
    fs::create_directories(home);
    fs::create_directories(tmp);
    GameRun r = Command("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY HOME=" +
                        Quote(home.string()) + " XDG_DATA_HOME=" + Quote(xdg.string()) +
                        " TMPDIR=" + Quote(tmp.string()) + " " + Quote(GAME_EXE));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("playing a simulated session instead"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("plays on a fresh save in " + (tmp / "trampoline-demo-").string()),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("fights "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("undecided"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(xdg));
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(tmp)) << "the throwaway folder stays";
}

}  // namespace
