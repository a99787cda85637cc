#include "apps/fight_sim/stop_signals.h"

#include <signal.h>

#include <cstdio>
#include <iterator>

namespace {

volatile sig_atomic_t caught = 0;
void (*hook)() = nullptr;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction saved[std::size(kSignals)];

void OnSignal(int signal) {
    caught = signal;
    if (hook) hook();
}

}  // namespace

int StopSignals::Caught() {
    return caught;
}

StopSignals::StopSignals(void (*onSignal)()) {
    caught = 0;
    hook = onSignal;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], &action, &saved[i]);
        // A signal ignored when the run started (nohup, a shell's background job) stays so.
        if (saved[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &saved[i], nullptr);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &saved[i], nullptr);
    hook = nullptr;
    if (caught) {
        // What was written before the stop is kept; then the process ends by the signal.
        std::fflush(nullptr);
        raise(caught);
    }
}
