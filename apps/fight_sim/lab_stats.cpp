#include "apps/fight_sim/lab_stats.h"

#include <algorithm>

using nlohmann::ordered_json;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

namespace {

double Share(double part, double whole) {
    return whole > 0 ? part / whole : 0;
}

struct LevelTally {
    int players = 0;
    int fights = 0;
    int wins = 0;
    int losses = 0;
    long exchanges = 0;
    std::vector<double> seconds;
};

}  // namespace

RunStats ComputeRunStats(const std::vector<PlayerRecord>& players) {
    RunStats s;
    s.players = static_cast<int>(players.size());
    std::map<int, LevelTally> levels;
    std::vector<double> seconds;
    long exchanges = 0;
    int firstWins = 0, withFights = 0;
    double finalLevel = 0, finalCash = 0, finalPoses = 0;
    struct Column {
        int players = 0;
        int wins = 0;
        double poses = 0;
        std::vector<double> cash;
    };
    std::vector<Column> columns;
    for (const PlayerRecord& p : players) {
        const SessionSummary& session = p.session;
        std::map<int, bool> played;
        for (size_t i = 0; i < session.fights.size(); ++i) {
            const FightRecord& f = session.fights[i];
            LevelTally& l = levels[f.level];
            ++l.fights;
            l.exchanges += f.exchanges;
            exchanges += f.exchanges;
            if (!played[f.level]) ++l.players;
            played[f.level] = true;
            const bool win = f.result == FightRecord::Result::win;
            if (win) ++l.wins, ++s.wins;
            if (f.result == FightRecord::Result::loss) ++l.losses, ++s.losses;
            if (f.result == FightRecord::Result::undecided) ++s.undecided;
            if (f.result != FightRecord::Result::undecided) {
                l.seconds.push_back(f.seconds);
                seconds.push_back(f.seconds);
            }
            if (columns.size() <= i) columns.resize(i + 1);
            Column& c = columns[i];
            ++c.players;
            c.wins += win;
            c.poses += f.poses;
            c.cash.push_back(f.cash);
        }
        s.fights += static_cast<int>(session.fights.size());
        if (!session.fights.empty()) {
            ++withFights;
            firstWins += session.fights.front().result == FightRecord::Result::win;
        }
        for (const auto& [side, matrix] : session.strikes)
            for (const auto& [striking, row] : matrix)
                for (const auto& [struck, n] : row)
                    s.strikes[side][striking][struck] += n;
        finalLevel += session.level;
        finalCash += session.cash;
        finalPoses += session.posesOwned;
        s.maxFinalLevel = std::max(s.maxFinalLevel, session.level);
        s.warnings += session.warnings;
        s.errors += session.errors;
        std::string why;
        auto note = [&why](int n, const char* what) {
            if (n > 0) why += (why.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        note(session.Count(FightRecord::Result::undecided), "undecided");
        note(session.stuckAds, "stuck ads");
        note(session.errors, "errors");
        if (!session.saved) why += std::string(why.empty() ? "" : ", ") + "save not written";
        if (!why.empty() && s.ofNote.size() < RunStats::kPlayersOfNote)
            s.ofNote.push_back({p.index, p.seed, why, p.replay});
    }
    s.winRate = Share(s.wins, s.fights);
    s.firstFightWinRate = Share(firstWins, withFights);
    s.medianSeconds = Median(seconds);
    s.exchangesPerFight = Share(static_cast<double>(exchanges), s.fights);
    s.meanFinalLevel = Share(finalLevel, s.players);
    s.meanFinalCash = Share(finalCash, s.players);
    s.meanFinalPoses = Share(finalPoses, s.players);
    for (auto& [level, t] : levels) {
        LevelStats l;
        l.level = level;
        l.players = t.players;
        l.fights = t.fights;
        l.wins = t.wins;
        l.losses = t.losses;
        l.winRate = Share(t.wins, t.fights);
        l.medianSeconds = Median(std::move(t.seconds));
        l.exchangesPerFight = Share(static_cast<double>(t.exchanges), t.fights);
        s.levels.push_back(l);
    }
    s.hardest = s.levels;
    std::stable_sort(s.hardest.begin(), s.hardest.end(),
                     [](const LevelStats& a, const LevelStats& b) { return a.losses > b.losses; });
    s.hardest.erase(std::remove_if(s.hardest.begin(), s.hardest.end(),
                                   [](const LevelStats& l) { return l.losses == 0; }),
                    s.hardest.end());
    if (s.hardest.size() > 5) s.hardest.resize(5);
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& c = columns[i];
        FightIndexStats f;
        f.fight = static_cast<int>(i + 1);
        f.players = c.players;
        f.winRate = Share(c.wins, c.players);
        f.meanPoses = Share(c.poses, c.players);
        double cash = 0;
        for (double x : c.cash)
            cash += x;
        f.meanCash = Share(cash, c.players);
        f.medianCash = Median(std::move(c.cash));
        s.overFights.push_back(f);
    }
    return s;
}

namespace {

ordered_json LevelJson(const LevelStats& l) {
    return {{"level", l.level},
            {"players", l.players},
            {"fights", l.fights},
            {"wins", l.wins},
            {"losses", l.losses},
            {"win_rate", l.winRate},
            {"median_fight_seconds", l.medianSeconds},
            {"exchanges_per_fight", l.exchangesPerFight}};
}

}  // namespace

ordered_json RunStatsJson(const RunStats& s) {
    ordered_json j;
    j["players"] = s.players;
    j["fights"] = s.fights;
    j["wins"] = s.wins;
    j["losses"] = s.losses;
    j["undecided"] = s.undecided;
    j["win_rate"] = s.winRate;
    j["first_fight_win_rate"] = s.firstFightWinRate;
    j["median_fight_seconds"] = s.medianSeconds;
    j["exchanges_per_fight"] = s.exchangesPerFight;
    j["mean_final_level"] = s.meanFinalLevel;
    j["max_final_level"] = s.maxFinalLevel;
    j["mean_final_cash"] = s.meanFinalCash;
    j["mean_final_poses"] = s.meanFinalPoses;
    j["warnings"] = s.warnings;
    j["errors"] = s.errors;
    j["levels"] = ordered_json::array();
    for (const LevelStats& l : s.levels)
        j["levels"].push_back(LevelJson(l));
    j["hardest_levels"] = ordered_json::array();
    for (const LevelStats& l : s.hardest)
        j["hardest_levels"].push_back(
            {{"level", l.level}, {"losses", l.losses}, {"loss_rate", Share(l.losses, l.fights)}});
    j["hit_matrix"] = s.strikes;
    j["over_fights"] = ordered_json::array();
    for (const FightIndexStats& f : s.overFights)
        j["over_fights"].push_back({{"fight", f.fight},
                                    {"players", f.players},
                                    {"win_rate", f.winRate},
                                    {"mean_cash", f.meanCash},
                                    {"median_cash", f.medianCash},
                                    {"mean_poses", f.meanPoses}});
    j["players_of_note"] = ordered_json::array();
    for (const PlayerOfNote& p : s.ofNote)
        j["players_of_note"].push_back(
            {{"index", p.index}, {"seed", p.seed}, {"why", p.why}, {"replay", p.replay}});
    return j;
}
