/*
 * Reduces a session's fight records to figures and writes them as aligned text for a person or as
 * JSON for a program. Both writers take wins, win rate, median, longest fight and exchanges from
 * the same functions, so the two outputs agree. Nothing is cached: a figure is worked out from the
 * fight list when asked for. Undecided fights stay in the totals and the win rate, but not in the
 * median or longest time.
 */
#include "apps/fight_sim/sim_summary.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

int SessionSummary::Count(FightRecord::Result r) const {
    return static_cast<int>(std::count_if(fights.begin(), fights.end(),
                                          [r](const FightRecord& f) { return f.result == r; }));
}

namespace {
// Callers rely on the ascending order: the median reads the middle and the longest fight is the
// last element.
std::vector<double> DecidedSeconds(const SessionSummary& s) {
    std::vector<double> out;
    for (const FightRecord& f : s.fights)
        if (f.result != FightRecord::Result::undecided) out.push_back(f.seconds);
    std::sort(out.begin(), out.end());
    return out;
}
// A fraction from 0 to 1, and 0 when there is nothing to divide by. The cast comes before the
// division: 2 of 3 gives 0.667, where integers would give 0.
double Share(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0;
}
}  // namespace

double SessionSummary::MedianSeconds() const {
    const std::vector<double> s = DecidedSeconds(*this);
    if (s.empty()) return 0;
    const size_t n = s.size();
    // An even count averages the two middle values: 10, 20, 30, 50 has n = 4 and gives (s[1] +
    // s[2]) / 2 = 25. The empty case has to return earlier, since n / 2 - 1 would wrap around.
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

double SessionSummary::LongestSeconds() const {
    const std::vector<double> s = DecidedSeconds(*this);
    return s.empty() ? 0 : s.back();
}

// Undecided fights count on both sides of this division, unlike in the times above.
double SessionSummary::ExchangesPerFight() const {
    int total = 0;
    for (const FightRecord& f : fights)
        total += f.exchanges;
    return fights.empty() ? 0 : static_cast<double>(total) / static_cast<double>(fights.size());
}

void WriteSummaryText(const SessionSummary& s, std::ostream& out) {
    const int wins = s.Count(FightRecord::Result::win);
    const int losses = s.Count(FightRecord::Result::loss);
    const int undecided = s.Count(FightRecord::Result::undecided);
    char line[256];
    // Formats into the shared buffer; snprintf cuts a line at 255 characters rather than overrun
    // it. The arguments go through C varargs, so their types must match the format and strings are
    // passed as c_str().
    auto put = [&](const char* fmt, auto... args) {
        std::snprintf(line, sizeof line, fmt, args...);
        out << line << '\n';
    };
    put("fights              %zu", s.fights.size());
    put("wins                %d", wins);
    put("losses              %d", losses);
    if (undecided)
        put("undecided           %d (a fault: a fight still open after 300 s)", undecided);
    put("win rate            %.1f %%", 100 * Share(wins, static_cast<int>(s.fights.size())));
    put("median fight        %.1f s", s.MedianSeconds());
    put("longest fight       %.1f s", s.LongestSeconds());
    put("exchanges per fight %.2f", s.ExchangesPerFight());
    // The percentage is taken over flights with a recorded ending, not over all: 18 contacts and 2
    // go-backs print 90.0 % even when flights is 21.
    put("flights             %d (%.1f %% end in a contact, %d go back after 3 s)", s.flights,
        100 * Share(s.contactFlights, s.contactFlights + s.specialGoBacks), s.specialGoBacks);
    for (const auto& [side, parts] : s.hitsByPart) {
        std::string hits;
        for (const auto& [part, n] : parts)
            hits += (hits.empty() ? "" : ", ") + part + " " + std::to_string(n);
        // The side is padded to 12 characters after the 8 of the label, so the hits line up with
        // the values of the other lines.
        put("hits by %-12s%s", (side + ":").c_str(), hits.c_str());
    }
    put("cash                %d", s.cash);
    put("level               %d", s.level);
    put("skin progress       %d", s.skinProgress);
    put("poses owned         %d", s.posesOwned);
    if (s.stuckAds)
        put("stuck ads           %d (a fault: ads that never ended, closed by the bot)",
            s.stuckAds);
    put("log                 %d warnings, %d errors", s.warnings, s.errors);
    if (!s.saved) put("save                not written (a fault: see the log's errors)");
    put("peak memory         %.1f MB (resident %.1f MB after a tenth of the fights, %.1f MB at the "
        "end)",
        s.peakMemoryKb / 1024.0, s.memoryAfterFirstTenthKb / 1024.0, s.memoryAtEndKb / 1024.0);
    put("wall time           %.2f s", s.wallSeconds);
    put("simulated           %.1f s (%.0f simulated seconds per wall second)", s.simulatedSeconds,
        s.wallSeconds > 0 ? s.simulatedSeconds / s.wallSeconds : 0);
}

const char* FightResultName(FightRecord::Result r) {
    return r == FightRecord::Result::win    ? "win"
           : r == FightRecord::Result::loss ? "loss"
                                            : "undecided";
}

// Keys keep their insertion order, so the order of the statements is the order in the output. A
// reader must know which form it holds: "fights" is a list with everyFight and a plain number
// without.
nlohmann::ordered_json SummaryJson(const SessionSummary& s, bool everyFight) {
    nlohmann::ordered_json j;
    if (everyFight) {
        nlohmann::ordered_json fights = nlohmann::ordered_json::array();
        for (const FightRecord& f : s.fights) {
            // Started as an array so that a fight without purchases writes [] and not null.
            nlohmann::ordered_json bought = nlohmann::ordered_json::array();
            for (const FightRecord::Purchase& b : f.bought)
                bought.push_back({{"pose", b.pose}, {"price", b.price}});
            fights.push_back({{"result", FightResultName(f.result)},
                              {"level", f.level},
                              {"hp", f.hp},
                              {"opponent_hp", f.opponentHp},
                              {"cash", f.cash},
                              {"poses", f.poses},
                              {"seconds", f.seconds},
                              {"exchanges", f.exchanges},
                              {"cash_win", f.cashWin},
                              {"cash_end_screen", f.cashEndScreen},
                              {"cash_x2", f.cashX2},
                              {"cash_spent", f.cashSpent},
                              {"bought", std::move(bought)},
                              {"interstitials", f.interstitials},
                              {"rewarded", f.rewarded},
                              {"banners", f.banners},
                              {"ad_seconds", f.adSeconds}});
        }
        j["fights"] = std::move(fights);
    } else {
        j["fights"] = s.fights.size();
    }
    j["wins"] = s.Count(FightRecord::Result::win);
    j["losses"] = s.Count(FightRecord::Result::loss);
    j["undecided"] = s.Count(FightRecord::Result::undecided);
    // A fraction here, where the text prints a percentage: 2 wins in 3 fights give 0.667, not
    // 66.7.
    j["win_rate"] = Share(s.Count(FightRecord::Result::win), static_cast<int>(s.fights.size()));
    j["median_fight_seconds"] = s.MedianSeconds();
    j["longest_fight_seconds"] = s.LongestSeconds();
    j["exchanges_per_fight"] = s.ExchangesPerFight();
    j["flights"] = s.flights;
    j["contact_flights"] = s.contactFlights;
    j["special_go_backs"] = s.specialGoBacks;
    j["hits_by_part"] = s.hitsByPart;
    if (everyFight) {
        j["strikes"] = s.strikes;
        j["damage"] = s.damage;
    }
    j["cash"] = s.cash;
    j["level"] = s.level;
    j["skin_progress"] = s.skinProgress;
    j["poses_owned"] = s.posesOwned;
    j["warnings"] = s.warnings;
    j["errors"] = s.errors;
    j["stuck_ads"] = s.stuckAds;
    j["saved"] = s.saved;
    j["peak_memory_kb"] = s.peakMemoryKb;
    j["memory_after_first_tenth_kb"] = s.memoryAfterFirstTenthKb;
    j["memory_at_end_kb"] = s.memoryAtEndKb;
    j["wall_seconds"] = s.wallSeconds;
    j["simulated_seconds"] = s.simulatedSeconds;
    // Without the guard a zero wall time would give infinity or NaN, which the library writes as
    // null.
    j["simulated_seconds_per_wall_second"] =
        s.wallSeconds > 0 ? s.simulatedSeconds / s.wallSeconds : 0;
    return j;
}

void WriteSummaryJson(const SessionSummary& s, std::ostream& out) {
    out << SummaryJson(s, false).dump(2) << '\n';
}
