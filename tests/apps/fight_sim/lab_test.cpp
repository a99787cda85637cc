// The balance lab as a user runs it: the fight-sim executable with few players and fights.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../png_image.h"

extern char** environ;

#include "sim_test_files.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the fight-sim executable through the shell and judges it by exit status, standard output
// and error text. Sim puts the executable before the arguments and hands the line to Shell, which
// sends both streams to files in Dir() and reads them back into a Result. The tests compare
// summaries across jobs, shards and sweeps, expect bad input to be refused, and examine the HTML
// report first as text and then as pixels in a browser. Dir() and Report() do their work on the
// first call in a process and return the same path from then on.
struct Result {
    int status = -1;
    std::string out, err;
};

fs::path Dir() {
    return SimTestFiles::TestDir(LAB_TEST_DIR);
}

using SimTestFiles::Slurp;

// Runs a command line (arguments need no quoting here) with its output kept.
Result Shell(const std::string& command) {
    // The counter gives each command its own pair of files. It is raised once, in the first name,
    // and the second name reuses the value.
    static int n = 0;
    const fs::path out = Dir() / ("out" + std::to_string(++n)),
                   err = Dir() / ("err" + std::to_string(n));
    // The redirections are appended at the end, so in a compound command line they would cover
    // only its last part.
    const int rc = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    // std::system returns a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which cannot be taken for the 0 or 2 that the tests expect.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
}

Result Sim(const std::string& args) {
    return Shell(std::string(FIGHT_SIM_EXE) + " " + args);
}

// What must be equal between two ways of playing the same players.
json Decided(const std::string& text) {
    // Only these two keys are kept; whatever else the summary holds at its top level may differ
    // between the runs compared.
    json j = json::parse(text);
    return {{"config", j["config"]}, {"runs", j["runs"]}};
}

// Six players do not divide evenly by the four shards below, so slices of unequal size get merged
// too.
const std::string kPlayers = "--players 6 --fights 2 --seed 7";

TEST(FightSimLab, SamePlayersGiveTheSameSummaryWhateverTheJobsOrShards) {
    const Result one = Sim(kPlayers + " --jobs 1 --json");
    ASSERT_EQ(one.status, 0) << one.err;
    const Result eight = Sim(kPlayers + " --jobs 8 --json");
    ASSERT_EQ(eight.status, 0) << eight.err;
    std::string files;
    for (int k = 1; k <= 4; ++k) {
        const fs::path shard = Dir() / ("shard" + std::to_string(k) + ".json");
        // No --json here: what a shard run prints is already the input that merge reads.
        const Result r = Sim(kPlayers + " --jobs 2 --shard " + std::to_string(k) + "/4");
        ASSERT_EQ(r.status, 0) << r.err;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before merge opens it.
        std::ofstream(shard) << r.out;
        files += " " + shard.string();
    }
    const Result merged = Sim("merge --json" + files);
    ASSERT_EQ(merged.status, 0) << merged.err;

    const json a = Decided(one.out);
    // Fixed numbers (6 players with 2 fights each make 12) keep the comparisons below from passing
    // on summaries that are equal but empty.
    EXPECT_EQ(a["runs"][0]["stats"]["players"], 6);
    EXPECT_EQ(a["runs"][0]["stats"]["fights"], 12);
    EXPECT_EQ(a, Decided(eight.out));
    EXPECT_EQ(a, Decided(merged.out));

    // The text of the merge reads as the run in one go, but for the machinery's lines.
    auto withoutTiming = [](const std::string& text) {
        // Passing 0 to rfind matches a prefix at the start of the line only, so a line that
        // mentions these words further on is kept.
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

// The command a shard prints for a player replays that player, fight for fight, on a fresh
// save: the user's own save (HOME's data folder) is neither continued nor changed.
TEST(FightSimLab, AShardsReplayCommandPlaysThePlayerAndLeavesTheUsersSaveAlone) {
    const fs::path home = Dir() / "home";
    fs::create_directories(home);
    const std::string env = "HOME=" + home.string() + " XDG_DATA_HOME= ";
    // The user has played a while: a save that a replay must not start from.
    const Result own = Shell(env + FIGHT_SIM_EXE + " --fights 3 --seed 2");
    ASSERT_EQ(own.status, 0) << own.err;
    const fs::path save = home / ".local/share/trampoline-fighters/settings.json";
    ASSERT_TRUE(fs::exists(save));
    const std::string before = Slurp(save);

    const Result shard = Shell(env + FIGHT_SIM_EXE + " --players 3 --fights 2 --seed 7 " +
                               "--set trampoline_pivot=2.5 --shard 1/1");
    ASSERT_EQ(shard.status, 0) << shard.err;
    const json player = json::parse(shard.out)["runs"][0]["players"][2];
    const std::string replay = player.at("replay");
    ASSERT_EQ(replay.rfind("fight-sim --fresh --seed ", 0), 0u) << replay;
    EXPECT_NE(replay.find("--set trampoline_pivot=2.5"), std::string::npos) << replay;
    const Result again = Shell(env + FIGHT_SIM_EXE + replay.substr(std::strlen("fight-sim")));
    ASSERT_EQ(again.status, 0) << again.err;
    std::vector<json> fights;
    std::istringstream trace(again.out);
    for (std::string line; std::getline(trace, line);)
        if (const json j = json::parse(line); j["kind"] == "fight") fights.push_back(j);
    ASSERT_EQ(fights.size(), player["fights"].size());
    for (size_t i = 0; i < fights.size(); ++i) {
        EXPECT_EQ(fights[i]["result"], player["fights"][i]["result"]) << i;
        EXPECT_EQ(fights[i]["cash"], player["fights"][i]["cash"]) << i;
        EXPECT_EQ(fights[i]["level"], player["fights"][i]["level"]) << i;
    }
    EXPECT_EQ(Slurp(save), before);
    EXPECT_EQ(Sim("--fresh --data-dir " + home.string()).status, 2);
}

// A worker's memory is its own: the high-water mark of the process that starts it (here this
// test, made large on purpose) does not show in the worker's record.
TEST(FightSimLab, AWorkersPeakMemoryIsItsOwnNotItsStartersMark) {
    constexpr size_t kLarge = size_t{600} << 20;
    {
        std::vector<char> ballast(kLarge);
        for (size_t i = 0; i < ballast.size(); i += 4096)
            ballast[i] = static_cast<char>(i);
        ASSERT_NE(ballast[4096], 1);
    }
    const fs::path out = Dir() / "record.json";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {FIGHT_SIM_EXE, "--record", "--fights", "1", "--seed", "3"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, FIGHT_SIM_EXE, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const json record = json::parse(Slurp(out));
    EXPECT_GT(record["peak_memory_kb"].get<long>(), 0);
    EXPECT_LT(record["peak_memory_kb"].get<long>(), static_cast<long>(kLarge / 2 / 1024));
}

// A fight that never ends is a fault: the plain run and the lab say so and exit 1. Launches
// of no force keep both fighters on their beds for ever.
TEST(FightSimLab, AFightThatNeverEndsFailsThePlainRunAndTheLab) {
    for (const std::string args : {"--fresh --fights 1", "--players 2 --fights 1"}) {
        SCOPED_TRACE(args);
        const Result r = Sim(args + " --set trampoline_force=0");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("undecided"), std::string::npos) << r.out;
    }
    // The lab names the players to replay.
    const Result lab = Sim("--players 2 --fights 1 --set trampoline_force=0");
    EXPECT_NE(lab.out.find("player 1"), std::string::npos) << lab.out;
    EXPECT_NE(lab.out.find("--fresh --seed"), std::string::npos) << lab.out;
}

// Every output is checked before the first fight: a bad path is refused at once (status 2)
// and no player plays. One that fails only at the end (a full disk) loses no figures: the
// others are written, the summary printed (to standard error when standard output failed) and
// the failed output named, with status 1.
TEST(FightSimLab, OutputsAreCheckedBeforeTheFightsAndAFailureAtTheEndLosesNoSummary) {
    const fs::path file = Dir() / "a-file";
    std::ofstream(file) << "x";
    const std::string missing = (Dir() / "no-such-folder" / "report.html").string();
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"--players 40 --fights 40 --report " + missing, "--report: cannot write '" + missing},
        {"--players 40 --fights 40 --report " + Dir().string(), "is a folder, not a file"},
        {"--players 40 --fights 40 --csv " + file.string(), "--csv: cannot make the folder"},
        {"merge --report " + missing + " " + file.string(), "--report: cannot write"},
    };
    for (const auto& [args, message] : refused) {
        SCOPED_TRACE(args);
        const Result r = Sim(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const fs::path sheets = Dir() / "sheets";
    const Result report = Sim("--players 2 --fights 1 --report /dev/full --csv " + sheets.string());
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.err.find("--report: cannot write '/dev/full'"), std::string::npos)
        << report.err;
    EXPECT_NE(report.out.find("win rate"), std::string::npos) << report.out;
    EXPECT_TRUE(fs::exists(sheets / "fights.csv"));
    EXPECT_EQ(Slurp(sheets / "past_levels.csv").rfind("run,after_fights,level,share_past\r\n", 0),
              0u);

    const Result shard = Shell(std::string("{ ") + FIGHT_SIM_EXE +
                               " --players 2 --fights 1 --shard 1/1 >/dev/full; }");
    EXPECT_EQ(shard.status, 1);
    EXPECT_NE(shard.err.find("standard output (the shard summary) could not be written"),
              std::string::npos)
        << shard.err;
    EXPECT_NE(shard.err.find("win rate"), std::string::npos) << shard.err;
}

// --jobs' default is the cores this process may use, not the machine's.
TEST(FightSimLab, JobsDefaultToTheCoresTheAffinityMaskAllows) {
    if (Shell("command -v taskset").status != 0) GTEST_SKIP() << "no taskset";
    for (const char* cpus : {"0", "0-1"}) {
        SCOPED_TRACE(cpus);
        const Result r = Shell(std::string("taskset -c ") + cpus + " " + FIGHT_SIM_EXE +
                               " --players 2 --fights 1 --json");
        if (r.status != 0 && r.err.find("taskset") != std::string::npos)
            GTEST_SKIP() << "this process may not use CPU " << cpus << ": " << r.err;
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(json::parse(r.out)["timing"]["jobs"], std::string(cpus) == "0" ? 1 : 2);
    }
}

TEST(FightSimLab, PlayerZeroPlaysTheSeedAsAPlainRunDoes) {
    const Result lab = Sim("--players 1 --fights 2 --seed 7 --json");
    ASSERT_EQ(lab.status, 0) << lab.err;
    // The plain run gets a data folder of its own inside the test's folder, which Dir() emptied,
    // so no earlier save affects it.
    const Result plain = Sim("--fights 2 --seed 7 --json --data-dir " + (Dir() / "plain").string());
    ASSERT_EQ(plain.status, 0) << plain.err;
    const json l = json::parse(lab.out)["runs"][0]["stats"], p = json::parse(plain.out);
    EXPECT_EQ(l["wins"], p["wins"]);
    EXPECT_EQ(l["median_fight_seconds"], p["median_fight_seconds"]);
    // With one player the mean final cash is that player's cash. Both sides are read as double, so
    // an integer and a fraction type compare by value.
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
    EXPECT_TRUE(std::regex_search(text.out, std::regex("trampoline_force=11 +trampoline_force=13")))
        << text.out;
}

// A second --sweep makes a grid; the bot and the ads sweep as a tuning key does.
TEST(FightSimLab, TwoSweepsMakeAGridOfBothKeys) {
    const Result r =
        Sim("--players 2 --fights 1 --sweep trampoline_force=11,13 --sweep bot=idle,aim --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json runs = json::parse(r.out)["runs"];
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0]["label"], "trampoline_force=11, bot=idle");
    EXPECT_EQ(runs[3]["label"], "trampoline_force=13, bot=aim");
    EXPECT_EQ(runs[3]["against_baseline"][0]["figure"], "win rate");
    EXPECT_EQ(Sim("--players 2 --sweep bot=aim --sweep bot=idle").status, 2);
    EXPECT_EQ(Sim("--players 2 --sweep ads=never").status, 2);
}

// compare: two runs side by side, B against A; paired when both hold the players' records
// (shards), of independent samples from --json summaries.
TEST(FightSimLab, CompareSetsBAgainstAPairedWhenTheRecordsAreThere) {
    const fs::path a = Dir() / "a.json", b = Dir() / "b.json", sa = Dir() / "sa.json",
                   sb = Dir() / "sb.json", report = Dir() / "compare.html";
    const std::string players = "--players 3 --fights 2 ";
    for (const auto& [file, args] : std::vector<std::pair<fs::path, std::string>>{
             {a, players + "--json"},
             {b, players + "--set trampoline_force=13 --json"},
             {sa, players + "--shard 1/1"},
             {sb, players + "--set trampoline_force=13 --shard 1/1"}}) {
        const Result r = Sim(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::ofstream(file) << r.out;
    }
    const Result summaries =
        Sim("compare --json --report " + report.string() + " " + a.string() + " " + b.string());
    ASSERT_EQ(summaries.status, 0) << summaries.err;
    const json j = json::parse(summaries.out);
    ASSERT_EQ(j["runs"].size(), 2u);
    EXPECT_EQ(j["runs"][0]["label"], "A");
    const json rate = j["runs"][1]["against_baseline"][0];
    EXPECT_EQ(rate["paired"], false);
    EXPECT_TRUE(rate["interval"].is_array());
    // The means by Welch's interval, from the spread each summary keeps.
    EXPECT_TRUE(j["runs"][1]["against_baseline"][1]["interval"].is_array());
    EXPECT_NE(Slurp(report).find("Comparison: B against A"), std::string::npos);
    // A summary written before the spread was kept still compares, its means' interval unknown.
    json before = json::parse(Slurp(b));
    before["runs"][0]["stats"].erase("sd_final_level");
    before["runs"][0]["stats"].erase("sd_final_cash");
    const fs::path old = Dir() / "old.json";
    std::ofstream(old) << before.dump();
    const Result older = Sim("compare " + a.string() + " " + old.string());
    ASSERT_EQ(older.status, 0) << older.err;
    EXPECT_NE(older.out.find("(interval unknown)"), std::string::npos) << older.out;

    const Result shards = Sim("compare --json " + sa.string() + " " + sb.string());
    ASSERT_EQ(shards.status, 0) << shards.err;
    EXPECT_EQ(json::parse(shards.out)["runs"][1]["against_baseline"][1]["paired"], true);
    EXPECT_EQ(Sim("compare " + a.string()).status, 2);
    EXPECT_EQ(Sim("compare " + a.string() + " " + Dir().string()).status, 2);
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
        // Each key has the physical range of an arena; a float holds no more than ~3.4e38.
        {"--set trampoline_force=-5 --fights 1", "trampoline_force' needs a value from 0 to 40"},
        {"--set trampoline_force=1e9 --fights 1", "from 0 to 40, not 1e+09"},
        {"--set fighter_drag=1e50 --fights 1", "a finite number that a float holds"},
        {"--sweep zone_half_width=2,9 --fights 1", "from 0 to 8"},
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

const char* const kCharts[] = {"win-rate-by-level", "players-by-level",    "fight-length-by-level",
                               "hit-matrix-player", "hit-matrix-opponent", "cash-over-fights"};

// The report of a small sweep, made once.
const fs::path& Report() {
    static const fs::path file = [] {
        const fs::path f = Dir() / "report.html";
        const Result r =
            Sim("--players 30 --fights 2 --sweep trampoline_pivot=2.5,3 --report " + f.string());
        EXPECT_EQ(r.status, 0) << r.err;
        return f;
    }();
    return file;
}

// A lenient HTML reader: every element that is opened is closed in order, void ones aside.
bool Balanced(const std::string& html, std::string& why) {
    // Void elements have no closing tag, so putting them on the stack would make the next closing
    // tag look wrong.
    static const std::set<std::string> kVoid = {"meta", "br", "img", "hr", "link", "input"};
    std::vector<std::string> open;
    for (size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i + 1)) {
        const size_t end = html.find('>', i);
        // The comma expression stores the reason and then returns false.
        if (end == std::string::npos) return why = "a tag is not closed", false;
        std::string tag = html.substr(i + 1, end - i - 1);
        // Skips the doctype and comments, which open no element.
        if (tag.rfind("!", 0) == 0) continue;
        const bool closing = tag[0] == '/', selfClosing = tag.back() == '/';
        // The bool counts as 0 or 1 and steps over a leading slash: "/div" gives "div", "br/"
        // gives "br", and "svg viewBox=..." gives "svg".
        std::string name = tag.substr(closing, tag.find_first_of(" />", closing) - closing);
        if (closing) {
            // A closing tag must match the innermost open element, so crossed pairs fail as well
            // as missing ones.
            if (open.empty() || open.back() != name)
                return why = "</" + name + "> closes " + (open.empty() ? "nothing" : open.back()),
                       false;
            open.pop_back();
        } else if (!selfClosing && !kVoid.count(name)) {
            open.push_back(name);
        }
        // Style text is not markup. Stopping one character before "</style>" lets the loop's next
        // search land on that closing tag. If there is none, the position wraps round to npos, the
        // loop ends and the open style element is reported below.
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
        // The hit matrices are tables (they scroll on a phone), the rest charts.
        const bool matrix = std::string(id).rfind("hit-matrix", 0) == 0;
        const size_t drawn = html.find(matrix ? "<table" : "<svg viewBox=", at);
        EXPECT_LT(drawn, html.find("</figure>", at));
    }
    // Both runs of the sweep are drawn over each other.
    EXPECT_NE(html.find("trampoline_pivot=2.5: win rate"), std::string::npos);
    EXPECT_NE(html.find("trampoline_pivot=3: win rate"), std::string::npos);
    // Nothing is fetched.
    for (const char* outside : {"http:", "https:", "<script", "<link", "src=", "url(", "@import"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);
    // The table of players past each level scrolls in its card, as the other wide tables.
    const size_t past = html.find("<h2>Players past level N after F fights");
    ASSERT_NE(past, std::string::npos);
    EXPECT_EQ(html.find("<div class=\"scroll\"><table", past), html.find("</h2>", past) + 5);
}

// Every rotated axis title lies inside its chart's 600-unit view box: an upward title's glyphs
// reach some 0.8 of the font size left of its baseline and 0.25 right of it.
TEST(FightSimLab, AxisTitlesLieInsideTheirCharts) {
    const std::string html = Slurp(Report());
    constexpr double kFont = 22, kViewWidth = 600;
    int titles = 0;
    for (size_t at = html.find("<text transform=\"translate("); at != std::string::npos;
         at = html.find("<text transform=\"translate(", at + 1)) {
        const size_t end = html.find('>', at);
        const std::string tag = html.substr(at, end - at);
        if (tag.find("axis-title") == std::string::npos) continue;
        double x = 0, y = 0, angle = 0;
        ASSERT_EQ(std::sscanf(tag.c_str(), "<text transform=\"translate(%lf,%lf) rotate(%lf)", &x,
                              &y, &angle),
                  3)
            << tag;
        ++titles;
        const double up = 0.8 * kFont, down = 0.25 * kFont;
        const double left = angle < 0 ? x - up : x - down, right = angle < 0 ? x + down : x + up;
        EXPECT_GE(left, 0) << tag;
        EXPECT_LE(right, kViewWidth) << tag;
    }
    // The players and cash charts have two axes, the win rate and length charts one.
    EXPECT_GE(titles, 6);
}

// What a designer reads first: rates with their intervals, progression and the economy in the
// JSON, and hit matrices named by body part (the collider on hover), as hits and hit points.
TEST(FightSimLab, TheSummaryCarriesIntervalsProgressionAndTheEconomy) {
    const Result r = Sim("--players 3 --fights 4 --x2 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json s = json::parse(r.out)["runs"][0]["stats"];
    const json interval = s["win_rate_interval"];
    EXPECT_LE(interval[0].get<double>(), s["win_rate"].get<double>());
    EXPECT_GE(interval[1].get<double>(), s["win_rate"].get<double>());
    const json level = s["levels"][0];
    EXPECT_EQ(level["fights_to_reach"]["median"], 0);
    EXPECT_TRUE(level.contains("ran_out_here"));
    const json e = s["economy"];
    // Every win pays; a completed double-coins ad pays twice a win's credit again, at most.
    const double win = e["cash_in_per_fight"]["win"], x2 = e["cash_in_per_fight"]["x2"];
    EXPECT_GT(win, 0);
    EXPECT_GT(x2, 0);
    EXPECT_LE(x2, 2 * win);
    EXPECT_GT(e["ads_per_fight"]["rewarded"].get<double>(), 0);
    EXPECT_GT(e["ads_per_fight"]["banners"].get<double>(), 0);
    EXPECT_TRUE(e["longest_loss_streak"].contains("share_five_or_more"));

    const std::string html = Slurp(Report());
    EXPECT_NE(html.find("title=\"1HEAD\">head</th>"), std::string::npos);
    EXPECT_NE(html.find(">hit points lost</th>"), std::string::npos);
    EXPECT_NE(html.find("paired difference"), std::string::npos);
}

// The browser of the test set-up, if any.
std::string Browser() {
    for (const char* name : {"chromium-headless-shell", "chromium", "chromium-browser"}) {
        const Result r = Shell(std::string("command -v ") + name);
        // The shell prints the path followed by a newline; only the first line is kept. The names
        // are tried in order and the first one found wins.
        if (r.status == 0 && !r.out.empty()) return r.out.substr(0, r.out.find('\n'));
    }
    return {};
}

std::optional<PngImage> Screenshot(const std::string& browser, const fs::path& page, int width,
                                   int height, const std::string& name) {
    // Profile and picture are named after the shot, so each name must be used once per test or the
    // earlier picture is replaced.
    const fs::path profile = Dir() / ("profile-" + name), png = Dir() / (name + ".png");
    fs::remove_all(profile);
    fs::create_directories(profile);
    std::string command = browser +
                          " --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --hide-scrollbars"
                          " --user-data-dir=" +
                          profile.string() + " --window-size=" + std::to_string(width) + "," +
                          std::to_string(height) + " --screenshot=" + png.string();
    // Chromium refuses to start as root while its sandbox is on, as happens in containers.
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
    const std::map<std::string, Rgb> ink = {
        {"win-rate-by-level", {0x1f, 0x77, 0xb4}},     {"players-by-level", {0x1f, 0x77, 0xb4}},
        {"fight-length-by-level", {0x1f, 0x77, 0xb4}}, {"hit-matrix-player", {0x08, 0x30, 0x6b}},
        {"hit-matrix-opponent", {0x08, 0x30, 0x6b}},   {"cash-over-fights", {0xd6, 0x27, 0x28}}};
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
            // A chart of thin lines draws some 2 % of its pixels, 0.07 % in its line colour;
            // the length chart of two-fight players has one well-sampled level, its other
            // levels faint points.
            EXPECT_GT(shot.Detail(top), 0.008f);
            const float least = std::string(id) == "fight-length-by-level" ? 0.0001f : 0.0003f;
            EXPECT_GT(shot.Share(top, {ink.at(id), 12}), least);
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
