// The balance lab as a user runs it: the fight-sim executable with few players and fights.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../png_image.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

// A folder of the test's own: ctest runs the tests side by side.
fs::path Dir() {
    static const fs::path dir = [] {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        fs::path d = fs::path(LAB_TEST_DIR) / test->name();
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a command line (arguments need no quoting here) with its output kept.
Result Shell(const std::string& command) {
    static int n = 0;
    const fs::path out = Dir() / ("out" + std::to_string(++n)),
                   err = Dir() / ("err" + std::to_string(n));
    const int rc = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
}

Result Sim(const std::string& args) {
    return Shell(std::string(FIGHT_SIM_EXE) + " " + args);
}

// What must be equal between two ways of playing the same players.
json Decided(const std::string& text) {
    json j = json::parse(text);
    return {{"config", j["config"]}, {"runs", j["runs"]}};
}

const std::string kPlayers = "--players 6 --fights 2 --seed 7";

TEST(FightSimLab, SamePlayersGiveTheSameSummaryWhateverTheJobsOrShards) {
    const Result one = Sim(kPlayers + " --jobs 1 --json");
    ASSERT_EQ(one.status, 0) << one.err;
    const Result eight = Sim(kPlayers + " --jobs 8 --json");
    ASSERT_EQ(eight.status, 0) << eight.err;
    std::string files;
    for (int k = 1; k <= 4; ++k) {
        const fs::path shard = Dir() / ("shard" + std::to_string(k) + ".json");
        const Result r = Sim(kPlayers + " --jobs 2 --shard " + std::to_string(k) + "/4");
        ASSERT_EQ(r.status, 0) << r.err;
        std::ofstream(shard) << r.out;
        files += " " + shard.string();
    }
    const Result merged = Sim("merge --json" + files);
    ASSERT_EQ(merged.status, 0) << merged.err;

    const json a = Decided(one.out);
    EXPECT_EQ(a["runs"][0]["stats"]["players"], 6);
    EXPECT_EQ(a["runs"][0]["stats"]["fights"], 12);
    EXPECT_EQ(a, Decided(eight.out));
    EXPECT_EQ(a, Decided(merged.out));

    // The text of the merge reads as the run in one go, but for the machinery's lines.
    auto withoutTiming = [](const std::string& text) {
        std::istringstream in(text);
        std::string line, out;
        while (std::getline(in, line))
            if (line.rfind("wall time", 0) != 0 && line.rfind("worker memory", 0) != 0)
                out += line + "\n";
        return out;
    };
    const Result text = Sim(kPlayers + " --jobs 3");
    const Result mergedText = Sim("merge" + files);
    EXPECT_EQ(withoutTiming(text.out), withoutTiming(mergedText.out));
    EXPECT_NE(text.out.find("first-fight win rate"), std::string::npos) << text.out;
}

TEST(FightSimLab, PlayerZeroPlaysTheSeedAsAPlainRunDoes) {
    const Result lab = Sim("--players 1 --fights 2 --seed 7 --json");
    ASSERT_EQ(lab.status, 0) << lab.err;
    const Result plain = Sim("--fights 2 --seed 7 --json --data-dir " + (Dir() / "plain").string());
    ASSERT_EQ(plain.status, 0) << plain.err;
    const json l = json::parse(lab.out)["runs"][0]["stats"], p = json::parse(plain.out);
    EXPECT_EQ(l["wins"], p["wins"]);
    EXPECT_EQ(l["median_fight_seconds"], p["median_fight_seconds"]);
    EXPECT_EQ(l["mean_final_cash"].get<double>(), p["cash"].get<double>());
}

TEST(FightSimLab, SweepOfTwoValuesReportsBoth) {
    const Result r = Sim("--players 2 --fights 2 --sweep trampoline_force=11,13 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j["runs"].size(), 2u);
    EXPECT_EQ(j["runs"][0]["label"], "trampoline_force=11");
    EXPECT_EQ(j["runs"][1]["label"], "trampoline_force=13");
    EXPECT_EQ(j["runs"][0]["tuning"]["trampoline_force"], 11.0);
    EXPECT_EQ(j["runs"][1]["tuning"]["trampoline_force"], 13.0);
    for (const json& run : j["runs"])
        EXPECT_EQ(run["stats"]["fights"], 4);
    // The launch speed reaches the game: the two runs' fights differ.
    EXPECT_NE(j["runs"][0]["stats"]["median_fight_seconds"],
              j["runs"][1]["stats"]["median_fight_seconds"]);

    const Result text = Sim("--players 2 --fights 2 --sweep trampoline_force=11,13");
    EXPECT_NE(text.out.find("trampoline_force=11  trampoline_force=13"), std::string::npos)
        << text.out;
}

TEST(FightSimLab, BadTuningShardsAndShardSetsAreRefusedWithStatus2) {
    const fs::path badKey = Dir() / "bad-key.json", notJson = Dir() / "not.json",
                   good = Dir() / "good.json";
    std::ofstream(badKey) << R"({"trampoline_force": 12, "hit_damage": 3})";
    std::ofstream(notJson) << "trampoline_force = 12";
    std::ofstream(good) << R"({"trampoline_force": 12.5})";
    const Result shard = Sim("--players 4 --fights 1 --shard 1/2");
    ASSERT_EQ(shard.status, 0) << shard.err;
    const fs::path half = Dir() / "half.json";
    std::ofstream(half) << shard.out;
    const Result other = Sim("--players 4 --fights 1 --seed 9 --shard 2/2");
    const fs::path otherHalf = Dir() / "other-half.json";
    std::ofstream(otherHalf) << other.out;

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--fights 1 --tuning " + badKey.string(), "unknown key 'hit_damage'"},
        {"--fights 1 --tuning " + notJson.string(), "is not JSON"},
        {"--fights 1 --tuning " + (Dir() / "missing.json").string(), "cannot read"},
        {"--set landing_rest_steps=2.5 --fights 1", "whole number"},
        {"--players 8 --shard 0/4", "--shard needs K/N"},
        {"--players 8 --shard 5/4", "--shard needs K/N"},
        {"--players 8 --shard 2", "--shard needs K/N"},
        {"--players 8 --shard a/b", "--shard needs K/N"},
        {"--players 2 --shard 3/3", "more slices than the 2 players"},
        {"--sweep hit_damage=1,2 --fights 1", "--sweep needs KEY=V1,V2"},
        {"--sweep trampoline_force=11,x --fights 1", "'x' is no value"},
        {"--players 0 --fights 1", "--players needs"},
        {"--jobs 0 --fights 1", "--jobs needs"},
        {"--players 2 --data-dir " + Dir().string(), "every player has a throwaway save"},
        {"--players 2 --trace", "--trace follows one player"},
        {"merge " + half.string(), "shards missing: 2 of 2"},
        {"merge " + half.string() + " " + half.string(), "given twice"},
        {"merge " + half.string() + " " + otherHalf.string(), "a shard of another run"},
        {"merge " + good.string(), "is not a shard summary"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const Result r = Sim(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    // A good file is taken.
    const Result r = Sim("--players 1 --fights 1 --json --tuning " + good.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["config"]["tuning"]["trampoline_force"], 12.5);
}

const char* const kCharts[] = {"win-rate-by-level", "fight-length-by-level", "hit-matrix-player",
                               "hit-matrix-opponent", "cash-over-fights"};

// The report of a small sweep, made once.
const fs::path& Report() {
    static const fs::path file = [] {
        const fs::path f = Dir() / "report.html";
        const Result r =
            Sim("--players 3 --fights 3 --sweep trampoline_pivot=2.5,3 --report " + f.string());
        EXPECT_EQ(r.status, 0) << r.err;
        return f;
    }();
    return file;
}

// A lenient HTML reader: every element that is opened is closed in order, void ones aside.
bool Balanced(const std::string& html, std::string& why) {
    static const std::set<std::string> kVoid = {"meta", "br", "img", "hr", "link", "input"};
    std::vector<std::string> open;
    for (size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i + 1)) {
        const size_t end = html.find('>', i);
        if (end == std::string::npos) return why = "a tag is not closed", false;
        std::string tag = html.substr(i + 1, end - i - 1);
        if (tag.rfind("!", 0) == 0) continue;
        const bool closing = tag[0] == '/', selfClosing = tag.back() == '/';
        std::string name = tag.substr(closing, tag.find_first_of(" />", closing) - closing);
        if (closing) {
            if (open.empty() || open.back() != name)
                return why = "</" + name + "> closes " + (open.empty() ? "nothing" : open.back()),
                       false;
            open.pop_back();
        } else if (!selfClosing && !kVoid.count(name)) {
            open.push_back(name);
        }
        if (name == "style" && !closing) i = html.find("</style>", i) - 1;
    }
    if (!open.empty()) return why = "<" + open.back() + "> is never closed", false;
    return true;
}

TEST(FightSimLab, ReportIsOneSelfContainedHtmlPageWithItsCharts) {
    const std::string html = Slurp(Report());
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    std::string why;
    EXPECT_TRUE(Balanced(html, why)) << why;
    for (const char* id : kCharts) {
        SCOPED_TRACE(id);
        const size_t at = html.find(std::string("id=\"") + id + "\"");
        ASSERT_NE(at, std::string::npos);
        const size_t svg = html.find("<svg viewBox=", at);
        EXPECT_LT(svg, html.find("</figure>", at));
    }
    // Both runs of the sweep are drawn over each other.
    EXPECT_NE(html.find("trampoline_pivot=2.5: win rate"), std::string::npos);
    EXPECT_NE(html.find("trampoline_pivot=3: win rate"), std::string::npos);
    // Nothing is fetched.
    for (const char* outside : {"http:", "https:", "<script", "<link", "src=", "url(", "@import"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);
}

// The browser of the test set-up, if any.
std::string Browser() {
    for (const char* name : {"chromium-headless-shell", "chromium", "chromium-browser"}) {
        const Result r = Shell(std::string("command -v ") + name);
        if (r.status == 0 && !r.out.empty()) return r.out.substr(0, r.out.find('\n'));
    }
    return {};
}

std::optional<PngImage> Screenshot(const std::string& browser, const fs::path& page, int width,
                                   int height, const std::string& name) {
    const fs::path profile = Dir() / ("profile-" + name), png = Dir() / (name + ".png");
    fs::remove_all(profile);
    fs::create_directories(profile);
    std::string command = browser +
                          " --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --hide-scrollbars"
                          " --user-data-dir=" +
                          profile.string() + " --window-size=" + std::to_string(width) + "," +
                          std::to_string(height) + " --screenshot=" + png.string();
    if (geteuid() == 0) command += " --no-sandbox";
    const Result r = Shell(command + " file://" + page.string());
    EXPECT_EQ(r.status, 0) << r.err;
    return PngImage::Load(png.string());
}

TEST(FightSimLab, BrowserShowsEveryChartOnADesktopAndAPhone) {
    const std::string browser = Browser();
    if (browser.empty()) GTEST_SKIP() << "no chromium on PATH (scripts/setup.sh installs it)";
    const std::string html = Slurp(Report());
    // Each chart alone at the top of the page, the rest hidden, so its place is known.
    const std::map<std::string, Rgb> ink = {{"win-rate-by-level", {0xae, 0xc7, 0xe8}},
                                            {"fight-length-by-level", {0x1f, 0x77, 0xb4}},
                                            {"hit-matrix-player", {0x08, 0x30, 0x6b}},
                                            {"hit-matrix-opponent", {0x08, 0x30, 0x6b}},
                                            {"cash-over-fights", {0xd6, 0x27, 0x28}}};
    auto alone = [&](const std::string& id, int width) {
        std::string only = html;
        only.replace(
            only.find("</style>"), 0,
            "main>*:not(.charts){display:none}.charts>*{display:none}#" + id + "{display:block}");
        const fs::path page = Dir() / (id + ".html");
        std::ofstream(page) << only;
        auto image = Screenshot(browser, page, width, 800, id + "-" + std::to_string(width));
        EXPECT_TRUE(image);
        return image ? *image : PngImage{};
    };
    // The chart fills the top of the window from one side to the other.
    const Region top{0.02f, 0.02f, 0.98f, 0.98f};
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        const ScreenCheck blank(alone("nothing", width));
        EXPECT_LT(blank.Detail(top), 0.001f);
        for (const char* id : kCharts) {
            SCOPED_TRACE(id);
            const ScreenCheck shot(alone(id, width));
            // A chart of thin lines draws some 2 % of its pixels, 0.07 % in its line colour.
            EXPECT_GT(shot.Detail(top), 0.008f);
            EXPECT_GT(shot.Share(top, {ink.at(id), 12}), 0.0003f);
        }
    }
    // The whole page on a phone: every chart's ink somewhere down the page.
    auto page = Screenshot(browser, Report(), 390, 5200, "phone-page");
    ASSERT_TRUE(page);
    const ScreenCheck whole(*page);
    for (const auto& [id, colour] : ink)
        EXPECT_GT(whole.Share({0, 0, 1, 1}, {colour, 12}), 0.0001f) << id;
}

}  // namespace
