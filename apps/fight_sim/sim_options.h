#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/game_scene/tuning.h"
#include "platform/services/service_settings.h"

namespace Platform {
class Engine;
}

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
    /// The save's folder; empty: the user's data folder (or a throwaway one with --fresh).
    std::string dataDir;
    /// A throwaway save, made for the run and removed after it: the user's save is never read
    /// or moved on. Lab players always play so; a plain run does with --fresh.
    bool fresh = false;
    /// The save is a throwaway one that nobody plays again (a lab worker's, a fresh run's): its
    /// files are written and checked but not synced. Never set for the user's save.
    bool throwawaySave = false;
    BotKind bot = BotKind::random;
    /// How the test ads end (--ads complete|skip|none); unset: as the services settings say.
    std::optional<Platform::HeadlessAdPolicy> ads;
    /// The bot watches the double-coins ad after every win.
    bool x2 = false;
    bool trace = false;
    bool json = false;
    bool help = false;

    /// The content values the scene is built with (--tuning FILE, then the worker's --set).
    GameTuning::TuningValues tuning;
    std::string tuningFile;

    // The balance lab: many players, each in a process of its own.
    /// Players to play (--players); 0: the single player of a plain run.
    int players = 0;
    /// Worker processes at once (--jobs); 0: one per core.
    int jobs = 0;
    /// --sweep KEY=V1,V2,...: the same players once per value, of a tuning key, "bot" or "ads";
    /// a second --sweep makes a grid of the two.
    struct Sweep {
        std::string key;
        std::vector<std::string> values;  // as the labels write them
    };
    std::vector<Sweep> sweeps;
    /// --report FILE.html
    std::string report;
    /// --csv DIR: tidy CSV files of the run.
    std::string csv;
    /// --shard K/N (K from 1): this run plays the K-th of N slices of the players.
    int shardIndex = 0;
    int shardCount = 0;
    /// A worker of the lab (--record): the player's record as JSON on standard output, on a
    /// throwaway save unless --data-dir is given.
    bool record = false;

    /// Tools only (no option sets it): called once the session's engine exists, before the
    /// first scene loads, so that a benchmark can watch the session (its physics steps).
    std::function<void(Platform::Engine&)> started;
    /// Set by the run (no option sets it): asked before every frame; true stops the session
    /// there, its fights so far in the summary.
    std::function<bool()> stopRequested;

    /// Whether this is a lab run (many players, a sweep, a report or a shard).
    bool Lab() const { return players > 0; }
};

/// Applies one sweep value ("bot", "ads" or a tuning key) to options; false for a bad value.
bool ApplySweepValue(SimOptions& options, const std::string& key, const std::string& value,
                     std::string& error);
/// The shortest text that reads back as the same float.
std::string ShortNumber(double v);

/// What parsing decided: run, print the usage, or refuse (exit code 2) with `error` set.
enum class ParseOutcome { run, help, error };

/// Parses argv[1 …]; each option's number in its own type, each refusal its own message.
ParseOutcome ParseSimOptions(int argc, const char* const* argv, SimOptions& options,
                             std::string& error);

/// The usage text of --help.
const char* SimUsage();

/// The command line that replays one player of these options on its own, as a lab worker
/// plays it: a fresh save, the player's seed, the options that decide its games (bot, ads,
/// double coins, tuning values other than the defaults) and the trace.
std::string ReplayCommand(const SimOptions& options, const GameTuning::TuningValues& tuning,
                          uint64_t seed);
