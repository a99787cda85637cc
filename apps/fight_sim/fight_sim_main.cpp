// The fight simulator: the game scene headless with a bot player, then a summary; with
// --players, the balance lab over many players (lab.h); `verify FILE` checks a recording.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "apps/fight_sim/lab.h"
#include "apps/fight_sim/player_record.h"
#include "apps/fight_sim/sim_options.h"
#include "apps/fight_sim/sim_session.h"
#include "apps/fight_sim/sim_summary.h"
#include "apps/fight_sim/stop_signals.h"
#include "apps/verify/session_verify.h"

namespace {

// A save folder of the run's own under TMPDIR, removed when the run ends, also when SIGINT,
// SIGTERM or SIGHUP ends it: the session stops at its next frame, the folder goes, and the
// process then ends by that signal.
class ThrowawaySave {
public:
    bool Make(SimOptions& options) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fight-sim-player.XXXXXX").string();
        signals_.emplace();
        if (!mkdtemp(pattern.data())) {
            std::perror("fight-sim: cannot make a throwaway save folder");
            return false;
        }
        folder_ = pattern;
        // A lab's stopped workers say nothing: their coordinator tells.
        announce_ = !options.record;
        options.dataDir = folder_;
        // A save that ends with the run needs no durable writes.
        options.throwawaySave = true;
        options.stopRequested = [] { return StopSignals::Caught() != 0; };
        return true;
    }
    ~ThrowawaySave() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
        if (const int signal = StopSignals::Caught(); signal && announce_)
            std::fprintf(stderr, "fight-sim: stopped by %s; the throwaway save is removed\n",
                         strsignal(signal));
        // signals_ raises the signal again once destroyed, after this body.
    }
    /// The signal that stopped the session; 0: none.
    static int Stopped() { return StopSignals::Caught(); }

private:
    std::string folder_;
    bool announce_ = false;
    std::optional<StopSignals> signals_;
};

// A lab worker: one player on its own save (a throwaway one unless given), its record out.
int PlayRecord(SimOptions options) {
    ThrowawaySave throwaway;
    if (options.dataDir.empty() && !throwaway.Make(options)) return 1;
    PlayerRecord record;
    record.seed = options.seed;
    record.replay = ReplayCommand(options, options.tuning, options.seed);
    record.session = RunSimSession(options, nullptr);
    // A stopped worker writes no record: the lab that stopped it reports none.
    if (ThrowawaySave::Stopped()) return 1;
    std::cout << PlayerRecordJson(record).dump() << '\n';
    std::cout.flush();
    return record.session.fights.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "merge") return RunMerge(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "compare") return RunCompare(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "verify") return RunVerify(argc - 1, argv + 1);
    SimOptions options;
    std::string error;
    switch (ParseSimOptions(argc, argv, options, error)) {
        case ParseOutcome::help:
            std::fputs(SimUsage(), stdout);
            return 0;
        case ParseOutcome::error:
            std::fprintf(stderr, "fight-sim: %s\n", error.c_str());
            return 2;
        case ParseOutcome::run:
            break;
    }
    if (options.Lab()) return RunLab(options);
    if (options.record) return PlayRecord(options);
    ThrowawaySave throwaway;
    if (options.fresh && !throwaway.Make(options)) return 1;
    const SessionSummary summary = RunSimSession(options, options.trace ? &std::cout : nullptr);
    // Interrupted: no summary of a run cut short; the save goes and the signal ends the process.
    if (ThrowawaySave::Stopped()) return 1;
    std::ostream& out = options.trace ? std::cerr : std::cout;
    if (options.json)
        WriteSummaryJson(summary, out);
    else
        WriteSummaryText(summary, out);
    std::cout.flush();
    // A fight that never ended is a fault of the game, not an outcome.
    if (summary.fights.empty() || !summary.saved ||
        summary.Count(FightRecord::Result::undecided) > 0)
        return 1;
    return 0;
}
