// The fight simulator: the game scene headless with a bot player, then a summary.
#include <cstdio>
#include <iostream>
#include <string>

#include "apps/fight_sim/sim_options.h"
#include "apps/fight_sim/sim_session.h"
#include "apps/fight_sim/sim_summary.h"

int main(int argc, char** argv) {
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
