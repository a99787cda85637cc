// The fight simulator: the game scene headless with a bot player, then a summary; with
// --players, the balance lab over many players (lab.h); `verify FILE` checks a recording.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "apps/fight_sim/lab.h"
#include "apps/fight_sim/player_record.h"
#include "apps/fight_sim/sim_options.h"
#include "apps/fight_sim/sim_session.h"
#include "apps/fight_sim/sim_summary.h"
#include "apps/verify/session_verify.h"

namespace {

// A lab worker: one player on its own save (a throwaway one unless given), its record out.
int PlayRecord(SimOptions options) {
    std::string throwaway;
    if (options.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fight-sim-player.XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("fight-sim: cannot make a throwaway save folder");
            return 1;
        }
        throwaway = options.dataDir = pattern;
        options.throwawaySave = true;
    }
    PlayerRecord record;
    record.seed = options.seed;
    record.session = RunSimSession(options, nullptr);
    if (!throwaway.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(throwaway, ec);
    }
    std::cout << PlayerRecordJson(record).dump() << '\n';
    std::cout.flush();
    return record.session.fights.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "merge") return RunMerge(argc - 1, argv + 1);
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
    const SessionSummary summary = RunSimSession(options, options.trace ? &std::cout : nullptr);
    std::ostream& out = options.trace ? std::cerr : std::cout;
    if (options.json)
        WriteSummaryJson(summary, out);
    else
        WriteSummaryText(summary, out);
    std::cout.flush();
    if (summary.fights.empty() || !summary.saved) return 1;
    return 0;
}
