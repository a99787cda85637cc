// The README's examples, run as printed: every game command of its shell blocks that ends by
// itself, in a fresh folder, with the scripts it shows written there under the names its
// commands give them. `scripts/run.sh` is this build's game (the script only sets up and
// builds first); a fresh $XDG_DATA_HOME keeps the user's save out of it.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_runner.h"

namespace {

namespace fs = std::filesystem;

// A fenced block of the README: the text after its opening fence and the lines up to the closing
// one.
struct Block {
    std::string info;  // "sh", "text"
    std::vector<std::string> lines;
};

// Collects the blocks in document order, which the test relies on to pair a script with the
// command after it.
std::vector<Block> FencedBlocks(const std::string& markdown) {
    std::vector<Block> blocks;
    std::istringstream in(markdown);
    std::string line;
    bool open = false;
    while (std::getline(in, line)) {
        // A line starting with three backticks opens a block or closes the open one; an indented
        // fence is not recognised. For the opening line, what follows the backticks becomes the
        // info, such as "sh".
        if (line.rfind("```", 0) == 0) {
            if (!open) blocks.push_back({line.substr(3), {}});
            open = !open;
        } else if (open) {
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

// Splits at white space and knows nothing of shell quoting, so a quoted name with a space would
// come apart.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The value after `option` on the command line, or "".
std::string Value(const std::vector<std::string>& words, const std::string& option) {
    // Stops one short of the end, since an option in last place has no value after it.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == option) return words[i + 1];
    return "";
}

// The files a script's screenshot steps write.
std::vector<std::string> ScriptShots(const std::vector<std::string>& script) {
    std::vector<std::string> shots;
    for (const std::string& line : script) {
        // Cuts a trailing comment first. "2.0 screenshot a.png # note" leaves three words, of
        // which the third is the file; without a '#' the whole line is kept.
        std::vector<std::string> w = Words(line.substr(0, line.find('#')));
        if (w.size() >= 3 && w[1] == "screenshot") shots.push_back(w[2]);
    }
    return shots;
}

// Gives the file's bytes unchanged, or an empty string when it cannot be opened.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using GameRunner::Quote;

TEST(ReadmeExamples, EveryGameCommandRunsAsPrinted) {
    const std::vector<Block> blocks = FencedBlocks(Read(README_FILE));
    const fs::path dir = fs::path(GAME_TEST_DIR) / "ReadmeExamples";
    fs::remove_all(dir);
    fs::create_directories(dir);

    struct Recording {
        std::string screenshot, dataDir;
    };
    std::map<std::string, Recording> recordings;  // by the file they were written to
    const std::vector<std::string>* script = nullptr;
    int commands = 0;
    for (const Block& block : blocks) {
        if (block.info == "text") script = &block.lines;
        if (block.info != "sh") continue;
        for (const std::string& line : block.lines) {
            const size_t at = line.find("scripts/run.sh");
            const std::vector<std::string> w = Words(line);
            const bool endsByItself = line.find("--frames") != std::string::npos ||
                                      line.find("--seconds") != std::string::npos ||
                                      line.find("--script") != std::string::npos;
            if (at == std::string::npos || !endsByItself) continue;
            ++commands;
            SCOPED_TRACE(line);
            std::vector<std::string> shots;
            if (std::string name = Value(w, "--script"); !name.empty()) {
                if (!fs::exists(dir / name)) {
                    ASSERT_TRUE(script) << "no script shown before the command";
                    std::ofstream out(dir / name);
                    for (const std::string& l : *script)
                        out << l << "\n";
                    shots = ScriptShots(*script);
                }
            }
            const std::string command = "cd " + Quote(dir.string()) +
                                        " && env XDG_DATA_HOME=" + Quote((dir / "xdg").string()) +
                                        " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                        line.substr(0, at) + Quote(GAME_EXE) + line.substr(at + 14);
            const GameRunner::GameRun run = GameRunner::Command(command);
            const std::string& output = run.output;
            ASSERT_EQ(run.status, 0) << output;
            EXPECT_EQ(output.find("no display"), std::string::npos) << output;

            // What it writes lands where it was run.
            const std::string screenshot = Value(w, "--screenshot");
            if (!screenshot.empty()) shots.push_back(screenshot);
            for (const std::string& shot : shots)
                EXPECT_TRUE(fs::is_regular_file(dir / shot)) << shot << "\n" << output;
            const std::string dataDir = Value(w, "--data-dir");
            if (!dataDir.empty()) {
                EXPECT_TRUE(fs::is_directory(dir / dataDir)) << output;
            }

            // A replay of a recording is the recorded session: the same picture, the same save.
            if (std::string record = Value(w, "--record"); !record.empty())
                recordings[record] = {screenshot, dataDir};
            auto replayed = recordings.find(Value(w, "--script"));
            if (replayed != recordings.end()) {
                const Recording& r = replayed->second;
                EXPECT_TRUE(Read(dir / r.screenshot) == Read(dir / screenshot))
                    << r.screenshot << " and " << screenshot << " differ";
                EXPECT_EQ(Read(dir / r.dataDir / "settings.json"),
                          Read(dir / dataDir / "settings.json"));
            }
        }
    }
    EXPECT_GT(commands, 0) << "no game command found: the README's blocks were not read";
    EXPECT_FALSE(recordings.empty());
}

}  // namespace
