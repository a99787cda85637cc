#include "apps/fight_sim/lab_stats.h"

#include <algorithm>
#include <cmath>

using nlohmann::ordered_json;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Interval Wilson(long successes, long n) {
    if (n <= 0) return {0, 1};
    constexpr double z = 1.959963984540054;
    const double p = static_cast<double>(successes) / static_cast<double>(n);
    const double nn = static_cast<double>(n);
    const double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
    const double half = z / (1 + z * z / nn) * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

ordered_json IntervalJson(const Interval& i) {
    return ordered_json::array({i.low, i.high});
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
    s.winRateInterval = Wilson(s.wins, s.fights);
    s.firstFightWinRate = Share(firstWins, withFights);
    s.firstFightWinRateInterval = Wilson(firstWins, withFights);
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
        l.winRateInterval = Wilson(t.wins, t.fights);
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
        f.winRateInterval = Wilson(c.wins, c.players);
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
            {"win_rate_interval", IntervalJson(l.winRateInterval)},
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
    j["win_rate_interval"] = IntervalJson(s.winRateInterval);
    j["first_fight_win_rate"] = s.firstFightWinRate;
    j["first_fight_win_rate_interval"] = IntervalJson(s.firstFightWinRateInterval);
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
                                    {"win_rate_interval", IntervalJson(f.winRateInterval)},
                                    {"mean_cash", f.meanCash},
                                    {"median_cash", f.medianCash},
                                    {"mean_poses", f.meanPoses}});
    j["players_of_note"] = ordered_json::array();
    for (const PlayerOfNote& p : s.ofNote)
        j["players_of_note"].push_back(
            {{"index", p.index}, {"seed", p.seed}, {"why", p.why}, {"replay", p.replay}});
    return j;
}

std::vector<PairedDifference> PairedDifferences(const std::vector<PlayerRecord>& baseline,
                                                const std::vector<PlayerRecord>& variant) {
    struct Figure {
        const char* name;
        double (*of)(const SessionSummary&);
    };
    static const Figure kFigures[] = {
        {"win rate",
         [](const SessionSummary& s) {
             return Share(s.Count(FightRecord::Result::win), static_cast<double>(s.fights.size()));
         }},
        {"final level", [](const SessionSummary& s) { return static_cast<double>(s.level); }},
        {"final cash", [](const SessionSummary& s) { return static_cast<double>(s.cash); }},
    };
    std::map<int, const PlayerRecord*> byIndex;
    for (const PlayerRecord& p : baseline)
        byIndex[p.index] = &p;
    std::vector<PairedDifference> out;
    for (const Figure& f : kFigures) {
        PairedDifference d;
        d.figure = f.name;
        std::vector<double> diffs;
        double base = 0, var = 0;
        for (const PlayerRecord& p : variant) {
            const auto it = byIndex.find(p.index);
            if (it == byIndex.end()) continue;
            const double a = f.of(it->second->session), b = f.of(p.session);
            base += a;
            var += b;
            diffs.push_back(b - a);
        }
        const double n = static_cast<double>(diffs.size());
        d.players = static_cast<int>(diffs.size());
        if (n > 0) {
            d.baseline = base / n;
            d.variant = var / n;
            double sum = 0;
            for (double x : diffs)
                sum += x;
            d.difference = sum / n;
            double squares = 0;
            for (double x : diffs)
                squares += (x - d.difference) * (x - d.difference);
            // The normal interval of a mean of many independent players' differences.
            const double half = n > 1 ? 1.96 * std::sqrt(squares / (n - 1) / n) : 0;
            d.interval = {d.difference - half, d.difference + half};
        }
        out.push_back(d);
    }
    return out;
}

ordered_json PairedDifferenceJson(const PairedDifference& d) {
    return {{"figure", d.figure},
            {"baseline", d.baseline},
            {"variant", d.variant},
            {"difference", d.difference},
            {"interval", IntervalJson(d.interval)},
            {"players", d.players}};
}
