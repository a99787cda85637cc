#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/service_settings.h"

/// How the simulator's bot plays.
enum class BotKind {
    /// Presses only what a fight needs: play, the level-1 drag, restart.
    idle,
    /// Random poses, purchases when affordable, random tilts in flight.
    random,
    /// Tilts so that its strongest part leads towards the opponent.
    aim,
};

/// The simulator's command line.
struct SimOptions {
    int fights = 10;
    uint64_t seed = 1;
    /// The save's folder; empty: the user's data folder.
    std::string dataDir;
    BotKind bot = BotKind::random;
    /// How the test ads end (--ads complete|skip|none); unset: as the services settings say.
    std::optional<Platform::HeadlessAdPolicy> ads;
    /// The bot watches the double-coins ad after every win.
    bool x2 = false;
    bool trace = false;
    bool json = false;
    bool help = false;
};

/// What parsing decided: run, print the usage, or refuse (exit code 2) with `error` set.
enum class ParseOutcome { run, help, error };

/// Parses argv[1 …]; each option's number in its own type, each refusal its own message.
ParseOutcome ParseSimOptions(int argc, const char* const* argv, SimOptions& options,
                             std::string& error);

/// The usage text of --help.
const char* SimUsage();
