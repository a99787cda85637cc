// The files fight-sim is given to read, damaged or hostile: a tuning file and the shards of
// merge. Each is refused with status 2 and a message naming the file (and the field), never a
// crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_test_files.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

struct Result {
    int status = -1;  // -1: killed by a signal (a crash, or the timeout of a hang)
    std::string out, err;
};

fs::path Dir() {
    return SimTestFiles::TestDir(SIM_INPUT_TEST_DIR);
}

using SimTestFiles::Slurp;

// fight-sim with `args`, under a timeout: a hang shows as status -1.
Result Sim(const std::string& args) {
    const fs::path out = Dir() / "out", err = Dir() / "err";
    const std::string command = "timeout -s KILL 20 " + std::string(FIGHT_SIM_EXE) + " " + args +
                                " >" + out.string() + " 2>" + err.string() + " </dev/null";
    const int rc = std::system(command.c_str());
    const int status =
        WIFEXITED(rc) && WEXITSTATUS(rc) < 128 && WEXITSTATUS(rc) != 124 ? WEXITSTATUS(rc) : -1;
    return {status, Slurp(out), Slurp(err)};
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Every value of the document but those merge does not read (the statistics, recomputed), as
// a JSON pointer, inner ones included.
void Pointers(const ordered_json& j, const std::string& at, std::vector<std::string>& out) {
    if (!at.empty()) out.push_back(at);
    if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            if (key != "stats") Pointers(value, at + "/" + key, out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            Pointers(j[i], at + "/" + std::to_string(i), out);
    }
}

// A folder, a pipe and a file over the cap: refused at once, nothing opened that could block.
TEST(FightSimInput, FoldersPipesAndHugeFilesAreRefusedWithoutHanging) {
    const fs::path folder = Dir() / "a-folder";
    const fs::path pipe = Dir() / "a-pipe";
    const fs::path huge = Dir() / "huge.json";
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    { std::ofstream(huge) << "{"; }
    fs::resize_file(huge, 129u * 1024 * 1024);  // sparse: costs no disk
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--fights 1 --tuning " + folder.string(), "it is not a regular file"},
        {"--fights 1 --tuning " + pipe.string(), "it is not a regular file"},
        {"--fights 1 --tuning " + huge.string(), "larger than 1 MB"},
        {"merge " + folder.string(), "it is not a regular file"},
        {"merge " + pipe.string(), "it is not a regular file"},
        {"merge " + huge.string(), "larger than 128 MB"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const Result r = Sim(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

TEST(FightSimInput, TuningValuesOfTheWrongTypeNameTheirKey) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"trampoline_force": null})", "field 'trampoline_force' is not a number"},
        {R"({"trampoline_force": "12"})", "field 'trampoline_force' is not a number"},
        {R"({"landing_rest_steps": 2.5})", "field 'landing_rest_steps'"},
        {R"([12])", "is not a JSON object"},
        {R"({"trampoline_force": 12)", "is not JSON"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const fs::path file = Dir() / "tuning.json";
        WriteFile(file, text);
        const Result r = Sim("--fights 1 --tuning " + file.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    }
}

// Each value of a real shard, one at a time, made a text, null, a fraction, a huge number or
// an empty object: merge takes the shard (an edit it may take) or refuses it with status 2,
// naming the file and, for a field it reads, that field. It never crashes.
TEST(FightSimInput, EveryOneFieldEditOfAShardIsTakenOrRefusedByName) {
    const Result shard = Sim("--players 2 --fights 1 --shard 1/1");
    ASSERT_EQ(shard.status, 0) << shard.err;
    const ordered_json original = ordered_json::parse(shard.out);
    std::vector<std::string> pointers;
    Pointers(original, "", pointers);
    const std::vector<ordered_json> replacements = {"text", nullptr, -1.5, 1e300,
                                                    ordered_json::object()};
    const fs::path file = Dir() / "edited.json";
    int refused = 0;
    for (const std::string& pointer : pointers) {
        for (const ordered_json& replacement : replacements) {
            ordered_json edited = original;
            const ordered_json::json_pointer at(pointer);
            if (edited[at] == replacement) continue;
            edited[at] = replacement;
            WriteFile(file, edited.dump());
            const Result r = Sim("merge " + file.string());
            SCOPED_TRACE(pointer + " = " + replacement.dump());
            ASSERT_TRUE(r.status == 0 || r.status == 2) << "status " << r.status << r.err;
            if (r.status != 2) continue;
            ++refused;
            EXPECT_NE(r.err.find("'" + file.string() + "'"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("json.exception"), std::string::npos) << r.err;
        }
    }
    EXPECT_GT(refused, static_cast<int>(pointers.size()));
    // The header's own fields, by name.
    for (const auto& [pointer, name] : std::vector<std::pair<std::string, std::string>>{
             {"/version", "'version'"},
             {"/config/players", "'config.players'"},
             {"/shard/index", "'shard.index'"},
             {"/runs/0/players/1/fights/0/hp", "'runs[0].players[1].fights[0].hp'"}}) {
        ordered_json edited = original;
        edited[ordered_json::json_pointer(pointer)] = "text";
        WriteFile(file, edited.dump());
        const Result r = Sim("merge " + file.string());
        EXPECT_EQ(r.status, 2) << pointer;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

}  // namespace
