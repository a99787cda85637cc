#include "apps/fight_sim/lab_scratch.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "apps/fight_sim/lab_workers.h"

namespace {

volatile sig_atomic_t interrupted = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction saved[3];

void OnSignal(int signal) {
    interrupted = signal;
    RequestWorkersStop();
}

}  // namespace

int LabScratch::Interrupted() {
    return interrupted;
}

LabScratch::LabScratch() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "fight-sim-lab.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a folder for the players' throwaway saves in '" + base.string() +
                 "': " + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    if (const char* tmp = std::getenv("TMPDIR")) {
        hadTmpdir_ = true;
        savedTmpdir_ = tmp;
    }
    // The workers inherit it: their saves go inside.
    setenv("TMPDIR", folder_.c_str(), 1);
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &saved[i]);
}

LabScratch::~LabScratch() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    if (hadTmpdir_)
        setenv("TMPDIR", savedTmpdir_.c_str(), 1);
    else
        unsetenv("TMPDIR");
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &saved[i], nullptr);
    // Ended as the signal asks, now that nothing is left behind.
    if (interrupted) raise(interrupted);
}
