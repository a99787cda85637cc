// The game's look as a player sees it in a scripted fight: smooth edges on the fighters, and
// fighters that move in every drawn frame of a flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_runner.h"
#include "png_image.h"

namespace {

namespace fs = std::filesystem;

// The menu's Play, then the drag that starts the fight (as in the fight session test).
constexpr const char* kIntoTheFight =
    "1.1 click PlayButton\n"
    "1.5 down 270 500\n1.55 move 310 500\n1.6 move 350 500\n1.7 move 270 500\n"
    "1.8 move 190 500\n1.85 up 190 500\n";

class GameLookTest : public GameRunner::GameRunnerTest {
protected:
    // Runs the game on a fresh save with the script; the exit status, the output in `output`.
    int Play(const std::string& script, std::string& output) {
        const GameRunner::GameRun run =
            Game("--script " + GameRunner::Quote(File("script.txt", script)));
        output += run.output;
        return run.status;
    }
};

struct Pixel {
    float r, g, b;
};

Pixel At(const PngImage& im, int x, int y) {
    const unsigned char* p = &im.rgb[(static_cast<size_t>(y) * im.width + x) * 3];
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

float Distance(Pixel a, Pixel b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Where a fighter's silhouette meets the sky along the rows of the air: the pixels between a
// sky pixel and the first pixel of the fighter's dark outline. Jagged edges jump from sky to
// outline; smoothed ones pass through colours in between.
struct EdgeCount {
    int edges = 0, blended = 0;
};

EdgeCount SkyEdges(const PngImage& im, float y0, float y1) {
    EdgeCount out;
    const int x0 = im.width * 15 / 100, x1 = im.width * 85 / 100;  // clear of the side posts
    for (int y = static_cast<int>(y0 * im.height); y < static_cast<int>(y1 * im.height); ++y) {
        const Pixel sky = At(im, x0, y);  // the rows' ends are sky
        for (int x = x0 + 1; x + 3 < x1; ++x) {
            if (Distance(At(im, x, y), sky) > 12) continue;  // look from a sky pixel
            // The outline within the next three pixels: dark, far from the sky.
            int dark = -1;
            for (int k = 1; k <= 3 && dark < 0; ++k)
                if (Distance(At(im, x + k, y), sky) > 160) dark = x + k;
            if (dark < 0) continue;
            ++out.edges;
            const float span = Distance(At(im, dark, y), sky);
            for (int m = x + 1; m < dark; ++m) {
                const float d = Distance(At(im, m, y), sky);
                if (d > 0.15f * span && d < 0.85f * span) {
                    ++out.blended;
                    break;
                }
            }
            x = dark;
        }
    }
    return out;
}

TEST_F(GameLookTest, FightersEdgesOnTheSkyAreSmooth) {
    std::string output;
    const int status =
        Play(std::string(kIntoTheFight) + "3.0 screenshot " + Out("flight.png") + "\n3.1 quit\n",
             output);
    ASSERT_EQ(status, 0) << output;
    const auto image = PngImage::Load(Out("flight.png"));
    ASSERT_TRUE(image) << output;
    const EdgeCount e = SkyEdges(*image, 0.25f, 0.55f);
    ASSERT_GT(e.edges, 30) << "no fighter against the sky";
    EXPECT_GT(e.blended, e.edges * 6 / 10) << e.blended << " of " << e.edges;
}

// The centre of the pixels in the player's blue: the fighter's place on the screen.
bool PlayerCentre(const PngImage& im, double& cx, double& cy) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = im.height / 4; y < im.height * 55 / 100; ++y)
        for (int x = im.width * 15 / 100; x < im.width * 85 / 100; ++x) {
            const Pixel p = At(im, x, y);
            if (p.b - std::max(p.r, p.g) > 60 && p.g < 140) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (n < 50) return false;
    cx = sx / n;
    cy = sy / n;
    return true;
}

// Physics steps 50 times a second, drawing 60: drawn between the steps, the flying player is
// somewhere new in each of a run of consecutive frames (one in six would repeat the last).
TEST_F(GameLookTest, EveryDrawnFrameOfAFlightMoves) {
    constexpr int kFrames = 13;
    std::string script = kIntoTheFight;
    for (int k = 0; k < kFrames; ++k) {
        // A time just inside frame 168 + k (frames are 1/60 s long).
        const double t = std::floor((168 + k) / 60.0 * 1e4) / 1e4;
        char at[16];
        std::snprintf(at, sizeof at, "%.4f", t);
        script +=
            std::string(at) + " screenshot " + Out("frame" + std::to_string(k) + ".png") + "\n";
    }
    std::string output;
    ASSERT_EQ(Play(script + "3.2 quit\n", output), 0) << output;
    double lastX = 0, lastY = 0;
    for (int k = 0; k < kFrames; ++k) {
        const auto image = PngImage::Load(Out("frame" + std::to_string(k) + ".png"));
        ASSERT_TRUE(image) << output;
        double x, y;
        ASSERT_TRUE(PlayerCentre(*image, x, y)) << "no player in frame " << k;
        if (k > 0) {
            EXPECT_GT(std::hypot(x - lastX, y - lastY), 0.3) << "frame " << k;
        }
        lastX = x;
        lastY = y;
    }
}

}  // namespace
