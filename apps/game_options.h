#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

/// What the game was asked to do on its command line.
struct GameOptions {
    static constexpr int kMaxFrames = 100000000;
    static constexpr double kMaxSeconds = 1e6;
    static constexpr int kDefaultHeadlessFrames = 300;
    static constexpr int kMinWindowSide = 100;
    static constexpr int kMaxWindowSide = 8192;

    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::string dataDir;     // empty: the user's data folder
    std::string screenshot;  // empty: none
    std::string scene;       // empty: the first scene of the build list
    std::string script;      // empty: none
    std::string record;      // empty: none
    /// Window size in points (--window WxH); none: the default phone-shaped window.
    std::optional<std::pair<int, int>> window;
};

/// The options in `args` (without the program name), or nullopt with a message naming the
/// option and what it needs in `error`.
std::optional<GameOptions> ParseGameOptions(std::span<const std::string_view> args,
                                            std::string& error);

/// The usage text of --help.
const char* GameUsage();
