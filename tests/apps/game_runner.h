#pragma once

// Runs the game executable as a user does, for the app tests: each test gets a folder of its
// own under GAME_TEST_DIR, a window without a display and sound to nowhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace GameRunner {

namespace fs = std::filesystem;

/// The exit status (-1 when it did not exit) and everything it wrote to either stream.
struct GameRun {
    int status = -1;
    std::string output;
};

/// `s` quoted for the shell.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

/// Runs a shell command, its error stream joined to its output.
inline GameRun Command(const std::string& command) {
    const std::string cmd = command + " 2>&1";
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

class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window without a display, sound to nowhere; Mesa keeps a few bytes for good.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            fs::path(GAME_TEST_DIR) / (std::string(test->test_suite_name()) + "." + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    /// A run on the save in the folder `data` of the test's own.
    GameRun Game(const std::string& args, const std::string& data = "data") {
        return Command(Quote(GAME_EXE) + " --data-dir " + Quote((dir_ / data).string()) + " " +
                       args);
    }

    /// Writes `text` into the test's folder; its path.
    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    std::string Out(const std::string& name) const { return (dir_ / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

}  // namespace GameRunner
