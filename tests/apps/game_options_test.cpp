/*
 * Checks the parsing of the game's command line into options, in memory and without starting the
 * game. The tests hand a list of arguments to the Parse helper, which gives back the options or
 * nothing, with a message in the error string. Accepted values are compared field by field, while
 * refused ones must produce the exact wording, so a change to a message or a limit in the parser
 * has to be made here too.
 */
#include "apps/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector taken by value lets a test write its arguments as a braced list. The views point at
// string literals, which outlive the call.
std::optional<GameOptions> Parse(std::vector<std::string_view> args, std::string& error) {
    return ParseGameOptions(args, error);
}

TEST(GameOptionsTest, ReadsEveryOptionIntoItsOwnType) {
    std::string error;
    // The seed is 2^64 - 1, the largest value of an unsigned 64-bit number, and the frame count is
    // the highest one accepted, so both upper limits count as valid.
    auto o = Parse(
        {"--seed", "18446744073709551615", "--frames", "100000000", "--data-dir", "d", "--scene",
         "Showcase", "--script", "s.txt", "--screenshot", "x.png", "--record", "r.txt"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->frames, 100000000);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->scene, "Showcase");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->screenshot, "x.png");
    EXPECT_EQ(o->record, "r.txt");
    EXPECT_FALSE(o->headless);
    // The window is an optional: false here means that no size was given.
    EXPECT_FALSE(o->window);

    o = Parse({"--window", "1280x720"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->window, (std::pair{1280, 720}));
    // 100 and 8192 are the two ends of the range for a side, and both are accepted.
    o = Parse({"--window", "100x8192"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->window, (std::pair{100, 8192}));

    o = Parse({"--seconds", "2.5", "--headless"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_TRUE(o->headless);
    // No seed was given in this call, so this is the default. The 2^64 - 1 of the first parse does
    // not carry over, as a new result replaces the old one.
    EXPECT_EQ(o->seed, 1u);
}

TEST(GameOptionsTest, RefusesBadValuesWithTheirOwnMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // The shared beginnings of the messages; a case adds the refused value in quotes, so "-1"
    // gives "... not '-1'".
    const std::string seed = "--seed needs a whole number from 0 to 18446744073709551615, not ";
    const std::string frames = "--frames needs a whole number of frames from 0 to 100000000, not ";
    std::vector<Case> cases = {
        // Beyond 2^64 - 1 (and beyond 2^63 - 1 for the old signed parse): refused, not clamped.
        {{"--seed", "18446744073709551616"}, seed + "'18446744073709551616'"},
        {{"--seed", "99999999999999999999999"}, seed + "'99999999999999999999999'"},
        {{"--seed", "-1"}, seed + "'-1'"},
        {{"--seed", "+5"}, seed + "'+5'"},
        {{"--seed", "12x"}, seed + "'12x'"},
        {{"--seed", ""}, seed + "''"},
        {{"--frames", "-1"}, frames + "'-1'"},
        {{"--frames", "100000001"}, frames + "'100000001'"},
        {{"--frames", "9999999999"}, frames + "'9999999999'"},
        {{"--frames", "1.5"}, frames + "'1.5'"},
        {{"--seconds", "0"},
         "--seconds needs a number of seconds above 0 and at most 1000000, not '0'"},
        {{"--seconds", "nan"},
         "--seconds needs a number of seconds above 0 and at most 1000000, not 'nan'"},
        {{"--seconds", "inf"},
         "--seconds needs a number of seconds above 0 and at most 1000000, not 'inf'"},
        {{"--frames"}, "--frames needs a value (try --help)"},
        {{"--window"}, "--window needs a value (try --help)"},
        {{"--data-dir", ""}, "--data-dir needs a value, not ''"},
        {{"--bogus"}, "unknown option '--bogus' (try --help)"},
        {{"--frames", "1", "--seconds", "1"},
         "--frames and --seconds both say when to stop: give one"},
        {{"--screenshot", "x.png"},
         "--screenshot needs --frames N, --seconds S or --script FILE to say which frame to "
         "save"},
        {{"--screenshot", "x.png", "--frames", "2", "--headless"},
         "--screenshot needs a window; it cannot be used with --headless"},
    };
    const std::string window =
        "--window needs a size WxH, each side a whole number from 100 to "
        "8192, not ";
    // 99 and 8193 lie one step outside the range. The others break the form: a missing side, a
    // sign, a capital X, a third number, spaces or nothing.
    for (const char* bad : {"800", "800x", "x600", "99x600", "800x8193", "-800x600", "800X600",
                            "800x600x2", "800 x 600", "+800x600", "0x0", ""})
        cases.push_back({{"--window", bad}, window + "'" + bad + "'"});
    for (const Case& c : cases) {
        std::string error;
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the expected
        // message tells which case it was.
        EXPECT_FALSE(Parse(c.args, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

TEST(GameOptionsTest, HelpWinsOverWhatElseIsMissing) {
    std::string error;
    // A screenshot with nothing to say when to stop is refused in the test above; with --help
    // beside it the same arguments parse.
    auto o = Parse({"--screenshot", "x.png", "--help"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
}

}  // namespace
