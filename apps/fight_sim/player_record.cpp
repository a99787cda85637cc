/*
 * Derives the seed of each player in a lab run and turns a player's record into JSON and back. The
 * writer puts the session summary's fields on the same level as index, seed and replay, and the
 * reader expects them there. Reading checks each field it takes and builds a path as it descends,
 * so a damaged record is reported by the exact place. A field error is thrown inside and becomes a
 * false return at the border.
 */
#include "apps/fight_sim/player_record.h"

#include <type_traits>

#include "apps/fight_sim/sim_input.h"

using nlohmann::json;
using nlohmann::ordered_json;

// A plain seed + index would make player 1 of seed 7 the same as player 0 of seed 8, which the
// mixing avoids. For one seed, two different indices above 0 cannot collide, because each step can
// be reversed in 64-bit arithmetic. Changing a constant or shift would give every player but the
// first another game for the same lab seed.
uint64_t PlayerSeed(uint64_t seed, int index) {
    if (index == 0) return seed;
    // SplitMix64 of seed and index.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(index);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

ordered_json PlayerRecordJson(const PlayerRecord& r) {
    ordered_json j;
    j["index"] = r.index;
    j["seed"] = r.seed;
    j["replay"] = r.replay;
    // The summary is merged in after the three fields above, and ordered_json keeps that order in
    // the output. A summary key named like one of them would replace its value.
    ordered_json summary = SummaryJson(r.session, true);
    for (auto& [key, value] : summary.items())
        j[key] = std::move(value);
    return j;
}

namespace {

// A map of counts (nested `depth` times), each checked: a hit matrix or a part's hits.
template <class Map>
void ReadCounts(const ordered_json& j, const std::string& path, Map& out) {
    if (!j.is_object()) throw FieldError("field '" + path + "' is not an object");
    for (const auto& [key, value] : j.items()) {
        // The nesting is taken from the map's type, not from the data: a level whose values are
        // int is read as counts, any other is entered one step deeper. An empty inner object still
        // creates its entry in out.
        if constexpr (std::is_same_v<typename Map::mapped_type, int>)
            out[key] = Field<int>(j, key, path);
        else
            ReadCounts(value, FieldPath(path, key), out[key]);
    }
}

}  // namespace

// On failure the record may be filled in part, so use it only after a true result. Only FieldError
// is caught; other exceptions pass on to the caller.
bool ReadPlayerRecord(const ordered_json& j, PlayerRecord& r, std::string& error,
                      const std::string& path) {
    try {
        if (!j.is_object()) throw FieldError("field '" + path + "' is not a player's record");
        r.index = Field<int>(j, "index", path);
        r.seed = Field<uint64_t>(j, "seed", path);
        r.replay = Field<std::string>(j, "replay", path);
        SessionSummary& s = r.session;
        // Fights are appended and counts are added to maps further down, so a record used before
        // must be emptied first or old entries would remain.
        s = {};
        const ordered_json& fights = ArrayField(j, "fights", path);
        for (size_t i = 0; i < fights.size(); ++i) {
            const ordered_json& f = fights[i];
            const std::string at = FieldPath(FieldPath(path, "fights"), i);
            FightRecord x;
            const std::string result = Field<std::string>(f, "result", at);
            // Checked before the mapping below, which would otherwise turn any unknown word into
            // undecided.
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
            x.cashWin = Field<int>(f, "cash_win", at);
            x.cashEndScreen = Field<int>(f, "cash_end_screen", at);
            x.cashX2 = Field<int>(f, "cash_x2", at);
            x.cashSpent = Field<int>(f, "cash_spent", at);
            const ordered_json& bought = ArrayField(f, "bought", at);
            for (size_t k = 0; k < bought.size(); ++k) {
                const std::string purchase = FieldPath(FieldPath(at, "bought"), k);
                // Tested here so that the message names the purchase itself rather than its first
                // field.
                if (!bought[k].is_object())
                    throw FieldError("field '" + purchase + "' is not a purchase");
                x.bought.push_back({Field<int>(bought[k], "pose", purchase),
                                    Field<int>(bought[k], "price", purchase)});
            }
            x.interstitials = Field<int>(f, "interstitials", at);
            x.rewarded = Field<int>(f, "rewarded", at);
            x.banners = Field<int>(f, "banners", at);
            x.adSeconds = Field<double>(f, "ad_seconds", at);
            s.fights.push_back(x);
        }
        // s.strikes, s.damage and s.hitsByPart decide by their own types how deep ReadCounts goes
        // into each object.
        ReadCounts(ObjectField(j, "strikes", path), FieldPath(path, "strikes"), s.strikes);
        ReadCounts(ObjectField(j, "damage", path), FieldPath(path, "damage"), s.damage);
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
        s.stuckAds = Field<int>(j, "stuck_ads", path);
        s.saved = Field<bool>(j, "saved", path);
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
