#include "apps/fight_sim/player_record.h"

#include <type_traits>

#include "apps/fight_sim/sim_input.h"

using nlohmann::json;
using nlohmann::ordered_json;

uint64_t PlayerSeed(uint64_t seed, int index) {
    if (index == 0) return seed;
    // SplitMix64 of seed and index.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(index);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

namespace {

const char* ResultName(FightRecord::Result r) {
    return r == FightRecord::Result::win    ? "win"
           : r == FightRecord::Result::loss ? "loss"
                                            : "undecided";
}

}  // namespace

ordered_json PlayerRecordJson(const PlayerRecord& r) {
    const SessionSummary& s = r.session;
    ordered_json j;
    j["index"] = r.index;
    j["seed"] = r.seed;
    ordered_json fights = ordered_json::array();
    for (const FightRecord& f : s.fights)
        fights.push_back({{"result", ResultName(f.result)},
                          {"level", f.level},
                          {"hp", f.hp},
                          {"opponent_hp", f.opponentHp},
                          {"cash", f.cash},
                          {"poses", f.poses},
                          {"seconds", f.seconds},
                          {"exchanges", f.exchanges}});
    j["fights"] = std::move(fights);
    j["strikes"] = s.strikes;
    j["hits_by_part"] = s.hitsByPart;
    j["flights"] = s.flights;
    j["contact_flights"] = s.contactFlights;
    j["special_go_backs"] = s.specialGoBacks;
    j["cash"] = s.cash;
    j["level"] = s.level;
    j["skin_progress"] = s.skinProgress;
    j["poses_owned"] = s.posesOwned;
    j["warnings"] = s.warnings;
    j["errors"] = s.errors;
    j["peak_memory_kb"] = s.peakMemoryKb;
    j["memory_after_first_tenth_kb"] = s.memoryAfterFirstTenthKb;
    j["memory_at_end_kb"] = s.memoryAtEndKb;
    j["wall_seconds"] = s.wallSeconds;
    j["simulated_seconds"] = s.simulatedSeconds;
    return j;
}

namespace {

// A map of counts (nested `depth` times), each checked: a hit matrix or a part's hits.
template <class Map>
void ReadCounts(const ordered_json& j, const std::string& path, Map& out) {
    if (!j.is_object()) throw FieldError("field '" + path + "' is not an object");
    for (const auto& [key, value] : j.items()) {
        if constexpr (std::is_same_v<typename Map::mapped_type, int>)
            out[key] = Field<int>(j, key, path);
        else
            ReadCounts(value, FieldPath(path, key), out[key]);
    }
}

}  // namespace

bool ReadPlayerRecord(const ordered_json& j, PlayerRecord& r, std::string& error,
                      const std::string& path) {
    try {
        if (!j.is_object()) throw FieldError("field '" + path + "' is not a player's record");
        r.index = Field<int>(j, "index", path);
        r.seed = Field<uint64_t>(j, "seed", path);
        SessionSummary& s = r.session;
        s = {};
        const ordered_json& fights = ArrayField(j, "fights", path);
        for (size_t i = 0; i < fights.size(); ++i) {
            const ordered_json& f = fights[i];
            const std::string at = FieldPath(FieldPath(path, "fights"), i);
            FightRecord x;
            const std::string result = Field<std::string>(f, "result", at);
            if (result != "win" && result != "loss" && result != "undecided")
                throw FieldError("field '" + FieldPath(at, "result") +
                                 "' is not win, loss or undecided");
            x.result = result == "win"    ? FightRecord::Result::win
                       : result == "loss" ? FightRecord::Result::loss
                                          : FightRecord::Result::undecided;
            x.level = Field<int>(f, "level", at);
            x.hp = Field<int>(f, "hp", at);
            x.opponentHp = Field<int>(f, "opponent_hp", at);
            x.cash = Field<int>(f, "cash", at);
            x.poses = Field<int>(f, "poses", at);
            x.seconds = Field<double>(f, "seconds", at);
            x.exchanges = Field<int>(f, "exchanges", at);
            s.fights.push_back(x);
        }
        ReadCounts(ObjectField(j, "strikes", path), FieldPath(path, "strikes"), s.strikes);
        ReadCounts(ObjectField(j, "hits_by_part", path), FieldPath(path, "hits_by_part"),
                   s.hitsByPart);
        s.flights = Field<int>(j, "flights", path);
        s.contactFlights = Field<int>(j, "contact_flights", path);
        s.specialGoBacks = Field<int>(j, "special_go_backs", path);
        s.cash = Field<int>(j, "cash", path);
        s.level = Field<int>(j, "level", path);
        s.skinProgress = Field<int>(j, "skin_progress", path);
        s.posesOwned = Field<int>(j, "poses_owned", path);
        s.warnings = Field<int>(j, "warnings", path);
        s.errors = Field<int>(j, "errors", path);
        s.peakMemoryKb = Field<long>(j, "peak_memory_kb", path);
        s.memoryAfterFirstTenthKb = Field<long>(j, "memory_after_first_tenth_kb", path);
        s.memoryAtEndKb = Field<long>(j, "memory_at_end_kb", path);
        s.wallSeconds = Field<double>(j, "wall_seconds", path);
        s.simulatedSeconds = Field<double>(j, "simulated_seconds", path);
    } catch (const FieldError& e) {
        error = std::string("a player record is damaged: ") + e.what();
        return false;
    }
    return true;
}
