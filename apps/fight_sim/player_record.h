#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/fight_sim/sim_summary.h"

/// One player of a lab run: its place among the players, its seed and its whole session.
struct PlayerRecord {
    int index = 0;
    uint64_t seed = 0;
    /// The command line that replays this player alone (ReplayCommand).
    std::string replay;
    SessionSummary session;
};

/// The seed of player `index` of a lab run seeded `seed`: player 0 plays the seed itself (as a
/// plain run would), the others a mix of both, so neighbouring seeds share no players.
uint64_t PlayerSeed(uint64_t seed, int index);

/// The record as a lab worker writes it and a shard file holds it: every fight, so medians and
/// histograms of any set of players can be drawn from the records alone.
nlohmann::ordered_json PlayerRecordJson(const PlayerRecord& record);
/// Reads a record back; false with `error` naming the field (its path from `path`) that is
/// missing or of the wrong type.
bool ReadPlayerRecord(const nlohmann::ordered_json& j, PlayerRecord& record, std::string& error,
                      const std::string& path = "");
