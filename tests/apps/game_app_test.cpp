// The game executable as a user runs it: refusals of bad input, and what its window shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "png_image.h"

namespace {

namespace fs = std::filesystem;

// The game's buttons.
constexpr Rgb kButton{255, 191, 38};

struct GameRun {
    int status = -1;
    std::string output;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window without a display, sound to nowhere; Mesa keeps a few bytes for good.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            fs::path(GAME_TEST_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    GameRun Game(const std::string& args) {
        const std::string cmd = Quote(GAME_EXE) + " --data-dir " + Quote((dir_ / "data").string()) +
                                " " + args + " 2>&1";
        GameRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            r.output.append(buf, n);
        const int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    std::string Out(const std::string& name) const { return (dir_ / name).string(); }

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

    fs::path dir_;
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
        {"--script " + script, "bad.txt: line 2: unknown step 'jump'"},
        {"--headless --scene Nowhere", "game: --scene: no scene 'Nowhere' in the build list"},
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
    // The cover fills the screen, with the start-up progress written on it.
    EXPECT_GT(l.Share({0, 0, 1, 0.4f}, {{18, 20, 31}, 3}), 0.95f);
    EXPECT_GT(l.Detail({0.2f, 0.42f, 0.8f, 0.48f}), 0.01f);

    GameRun menu = Game("--seconds 1 --screenshot " + Out("menu.png"));
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(menu.output.find("game: scene 'Game' after 60 frames"), std::string::npos)
        << menu.output;
    ScreenCheck m(Shot(menu, "menu.png"));
    // The title in white on the shaded sky, the Play and Shop buttons with their labels.
    EXPECT_GT(m.Share({0.1f, 0.11f, 0.9f, 0.24f}, {{255, 255, 255}, 30}), 0.05f);
    for (Region button :
         {Region{0.25f, 0.57f, 0.75f, 0.64f}, Region{0.25f, 0.685f, 0.75f, 0.755f}}) {
        EXPECT_GT(m.Share(button, {kButton, 30}), 0.6f);
        EXPECT_GT(m.Detail(button), 0.015f);
    }
    // Both fighters stand on their trampolines behind the menu (toon-shaded, outlined).
    EXPECT_GT(m.Dominant({0.1f, 0.45f, 0.3f, 0.58f}, 2, 40), 0.01f);
    EXPECT_GT(m.Dominant({0.7f, 0.45f, 0.9f, 0.58f}, 0, 60), 0.01f);
}

// One scripted session on a fresh save: the menu's Play, the drag that starts the fight, the
// fight to the opponent's knock-out, the end screen. Frames are fixed, so the run repeats.
TEST_F(GameAppTest, ScriptedFightFromTheMenuToTheEndScreen) {
    std::string steps =
        "1.1 click PlayButton\n"
        "1.5 down 270 500\n1.55 move 310 500\n1.6 move 350 500\n1.7 move 270 500\n"
        "1.8 move 190 500\n1.85 up 190 500\n";
    const std::pair<const char*, const char*> shots[] = {
        {"3.0", "flight.png"}, {"4.1", "hit.png"}, {"18.5", "knockout.png"}, {"25.0", "end.png"}};
    for (const auto& [at, name] : shots)
        steps += std::string(at) + " screenshot " + Out(name) + "\n";
    GameRun r = Game("--script " + File("fight.txt", steps + "25.1 quit\n"));
    ASSERT_EQ(r.status, 0) << r.output;

    // Mid-flight: the blue player and the red opponent in the air, above the beds and the
    // backdrop's red props, both trampolines below.
    ScreenCheck flight(Shot(r, "flight.png"));
    const Region air{0, 0.25f, 1, 0.52f};
    EXPECT_GT(flight.Dominant(air, 2, 80), 0.001f);
    EXPECT_GT(flight.Dominant(air, 0, 100), 0.001f);
    // (The camera follows the flights: the beds are somewhere in the lower middle.)
    for (Region side : {Region{0, 0.5f, 0.4f, 0.75f}, Region{0.6f, 0.5f, 1, 0.75f}})
        EXPECT_GT(flight.Share(side, {{40, 40, 52}, 20}), 0.03f);

    // Just after the first blow: the part it struck marked yellow, blood in the air.
    ScreenCheck hit(Shot(r, "hit.png"));
    EXPECT_GT(hit.Share(air, {{255, 242, 51}, 45}), 0.0001f);
    EXPECT_GT(hit.Share(air, {{150, 20, 20}, 50}), 0.0005f);
    // The opponent's loss floats over the blow as a green "-N".
    EXPECT_GT(hit.Share(air, {{0, 255, 0}, 60}), 0.0005f);

    // Knocked out: the opponent's ragdoll lies on a bed (they meet in the middle), "YOU WIN!"
    // above.
    ScreenCheck ko(Shot(r, "knockout.png"));
    EXPECT_GT(ko.Dominant({0.1f, 0.6f, 0.9f, 0.66f}, 0, 80), 0.002f);
    EXPECT_GT(ko.Share({0.2f, 0.17f, 0.8f, 0.24f}, {{255, 255, 255}, 20}), 0.05f);

    // The end screen: three lit stars, the reward, Next and x2 coins.
    ScreenCheck end(Shot(r, "end.png"));
    EXPECT_GT(end.Share({0.2f, 0.29f, 0.8f, 0.36f}, {{255, 255, 255}, 20}), 0.2f);
    EXPECT_GT(end.Detail({0.3f, 0.38f, 0.7f, 0.43f}), 0.03f);
    for (Region button : {Region{0.25f, 0.59f, 0.75f, 0.64f}, Region{0.25f, 0.71f, 0.75f, 0.77f}})
        EXPECT_GT(end.Share(button, {kButton, 40}), 0.5f);
}

TEST_F(GameAppTest, ShopShowsEveryPoseWithItsPrice) {
    const std::string script = File(
        "shop.txt", "1.0 click ShopButton\n1.8 screenshot " + Out("shop.png") + "\n1.9 quit\n");
    GameRun r = Game("--script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    ScreenCheck s(Shot(r, "shop.png"));
    EXPECT_GT(s.Detail({0.3f, 0.06f, 0.7f, 0.13f}), 0.05f);  // "POSES"
    // Six buy buttons in two columns, each with its price written on it.
    for (float y : {0.315f, 0.523f, 0.731f})
        for (float x : {0.12f, 0.585f}) {
            const Region price{x, y, x + 0.29f, y + 0.05f};
            EXPECT_GT(s.Share(price, {kButton, 40}), 0.5f) << x << " " << y;
            EXPECT_GT(s.Detail(price), 0.05f) << x << " " << y;
        }
    // Back, above the ad banner at the bottom.
    EXPECT_GT(s.Share({0.25f, 0.82f, 0.75f, 0.885f}, {kButton, 40}), 0.5f);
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

}  // namespace
