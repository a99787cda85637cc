// A run that fails or is interrupted leaves none of its throwaway saves behind: a lab's worker
// killed, the lab's coordinator stopped by SIGINT or SIGTERM, a plain run on a fresh save or a
// lone worker stopped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "sim_test_files.h"

namespace fs = std::filesystem;

namespace {

fs::path Dir() {
    return SimTestFiles::TestDir(SIM_INPUT_TEST_DIR);
}

std::vector<pid_t> Children(pid_t parent) {
    std::vector<pid_t> out;
    std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                     "/children");
    for (pid_t pid = 0; in >> pid;)
        out.push_back(pid);
    return out;
}

size_t Entries(const fs::path& folder) {
    size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it)
        ++n;
    return n;
}

// A long run of fight-sim with `args` in a TMPDIR of the test's own, ended by `end` once
// `saves` saves exist in it (and, for a lab, as many workers run); its exit and what is left.
struct Ended {
    int status = 0;
    size_t left = 0;
};

const std::vector<std::string> kLab = {"--players", "4", "--jobs", "2", "--fights", "100000"};

Ended RunAndEnd(const std::string& name, const std::function<void(pid_t lab)>& end,
                const std::vector<std::string>& args = kLab, size_t saves = 2, size_t running = 2) {
    const fs::path tmp = Dir() / name;
    fs::create_directories(tmp);
    const pid_t lab = fork();
    if (lab == 0) {
        setenv("TMPDIR", tmp.c_str(), 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(FIGHT_SIM_EXE)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(FIGHT_SIM_EXE, argv.data());
        _exit(127);
    }
    // The saves are made (an analytics folder each) and the workers run: at most a minute.
    for (int i = 0; i < 1200; ++i) {
        size_t made = 0;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(tmp, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            made += it->path().filename() == "analytics";
        if (made >= saves && Children(lab).size() >= running) break;
        usleep(50000);
    }
    const std::vector<pid_t> workers = Children(lab);
    end(lab);
    int status = 0;
    waitpid(lab, &status, 0);
    // Workers a broken coordinator left running would play on for hours.
    for (pid_t w : workers)
        kill(w, SIGKILL);
    return {status, Entries(tmp)};
}

TEST(FightSimLab, AFailedWorkerLeavesNoThrowawaySaves) {
    const Ended e = RunAndEnd("killed-worker", [](pid_t lab) {
        const std::vector<pid_t> workers = Children(lab);
        ASSERT_FALSE(workers.empty());
        kill(workers[0], SIGKILL);
    });
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_EQ(WEXITSTATUS(e.status), 1);
    EXPECT_EQ(e.left, 0u);
}

TEST(FightSimLab, AnInterruptedRunLeavesNoThrowawaySaves) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const Ended e = RunAndEnd(std::string("signal-") + std::to_string(signal),
                                  [signal](pid_t lab) { kill(lab, signal); });
        // Ended by that signal, as an interrupted program is, with nothing left.
        ASSERT_TRUE(WIFSIGNALED(e.status)) << "status " << e.status;
        EXPECT_EQ(WTERMSIG(e.status), signal);
        EXPECT_EQ(e.left, 0u);
    }
}

TEST(FightSimLab, AnInterruptedFreshRunOrLoneWorkerLeavesNoThrowawaySave) {
    const std::vector<std::string> fresh = {"--fresh", "--fights", "100000", "--trace"};
    const std::vector<std::string> worker = {"--record", "--fights", "100000"};
    const struct {
        const char* name;
        const std::vector<std::string>& args;
        int signal;
    } cases[] = {
        {"fresh-int", fresh, SIGINT},
        {"fresh-term", fresh, SIGTERM},
        {"fresh-hup", fresh, SIGHUP},
        {"worker-term", worker, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended e = RunAndEnd(
            c.name, [&c](pid_t run) { kill(run, c.signal); }, c.args, 1, 0);
        ASSERT_TRUE(WIFSIGNALED(e.status)) << "status " << e.status;
        EXPECT_EQ(WTERMSIG(e.status), c.signal);
        EXPECT_EQ(e.left, 0u);
    }
}

}  // namespace
