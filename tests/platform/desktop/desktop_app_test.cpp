#include "platform/desktop/desktop_app.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scene/engine.h"

namespace {

// Mesa keeps a few bytes for good once a GL context has existed; only a process that opened
// a window skips the leak check at its exit.
bool openedAWindow = false;

}  // namespace

extern "C" int __lsan_is_turned_off() {
    return openedAWindow ? 1 : 0;
}

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// F12 is the front end's: a picture of the window in the data folder's screenshots, named by
// the time, kept private; the game never sees the key.
TEST(DesktopAppTest, F12SavesATimestampedScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder =
        fs::temp_directory_path() / ("desktop-app-" + std::to_string(::getpid())) / "screenshots";
    fs::remove_all(folder.parent_path());
    DesktopConfig config;
    config.fixedStep = true;
    config.screenshotFolder = folder.string();
    std::string error;
    openedAWindow = true;
    std::unique_ptr<DesktopApp> app = DesktopApp::Open(config, error);
    ASSERT_TRUE(app) << error;
    Engine engine;
    app->Attach(engine);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    ASSERT_TRUE(app->Frame(engine, 1.0 / 60));

    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder))
        shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    const std::string name = shots[0].filename().string();
    // screenshot_2026-12-25_08-15-00.123.png
    EXPECT_EQ(name.rfind("screenshot_20", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("screenshot_2026-12-25_08-15-00.123.png").size()) << name;
    struct stat st {};
    ASSERT_EQ(::stat(shots[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_GT(st.st_size, 1000);
    app.reset();
    fs::remove_all(folder.parent_path());
}

}  // namespace
