#include "apps/fight_sim/player_record.h"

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

ordered_json PlayerRecordJson(const PlayerRecord& r) {
    ordered_json j;
    j["index"] = r.index;
    j["seed"] = r.seed;
    j["replay"] = r.replay;
    ordered_json summary = SummaryJson(r.session, true);
    for (auto& [key, value] : summary.items())
        j[key] = std::move(value);
    return j;
}

bool ReadPlayerRecord(const ordered_json& j, PlayerRecord& r, std::string& error) {
    try {
        r.index = j.at("index").get<int>();
        r.seed = j.at("seed").get<uint64_t>();
        r.replay = j.value("replay", std::string());
        SessionSummary& s = r.session;
        s = {};
        for (const ordered_json& f : j.at("fights")) {
            FightRecord x;
            const std::string result = f.at("result").get<std::string>();
            x.result = result == "win"    ? FightRecord::Result::win
                       : result == "loss" ? FightRecord::Result::loss
                                          : FightRecord::Result::undecided;
            x.level = f.at("level").get<int>();
            x.hp = f.at("hp").get<int>();
            x.opponentHp = f.at("opponent_hp").get<int>();
            x.cash = f.at("cash").get<int>();
            x.poses = f.at("poses").get<int>();
            x.seconds = f.at("seconds").get<double>();
            x.exchanges = f.at("exchanges").get<int>();
            // The economy's fields came later: a record without them reads as none.
            x.cashWin = f.value("cash_win", 0);
            x.cashEndScreen = f.value("cash_end_screen", 0);
            x.cashX2 = f.value("cash_x2", 0);
            x.cashSpent = f.value("cash_spent", 0);
            for (const ordered_json& b : f.value("bought", ordered_json::array()))
                x.bought.push_back({b.at("pose").get<int>(), b.at("price").get<int>()});
            x.interstitials = f.value("interstitials", 0);
            x.rewarded = f.value("rewarded", 0);
            x.banners = f.value("banners", 0);
            x.adSeconds = f.value("ad_seconds", 0.0);
            s.fights.push_back(x);
        }
        j.at("strikes").get_to(s.strikes);
        if (j.contains("damage")) j.at("damage").get_to(s.damage);
        j.at("hits_by_part").get_to(s.hitsByPart);
        s.flights = j.at("flights").get<int>();
        s.contactFlights = j.at("contact_flights").get<int>();
        s.specialGoBacks = j.at("special_go_backs").get<int>();
        s.cash = j.at("cash").get<int>();
        s.level = j.at("level").get<int>();
        s.skinProgress = j.at("skin_progress").get<int>();
        s.posesOwned = j.at("poses_owned").get<int>();
        s.warnings = j.at("warnings").get<int>();
        s.errors = j.at("errors").get<int>();
        s.stuckAds = j.value("stuck_ads", 0);
        s.saved = j.value("saved", true);
        s.peakMemoryKb = j.at("peak_memory_kb").get<long>();
        s.memoryAfterFirstTenthKb = j.at("memory_after_first_tenth_kb").get<long>();
        s.memoryAtEndKb = j.at("memory_at_end_kb").get<long>();
        s.wallSeconds = j.at("wall_seconds").get<double>();
        s.simulatedSeconds = j.at("simulated_seconds").get<double>();
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a player record is damaged: ") + e.what();
        return false;
    }
    return true;
}
