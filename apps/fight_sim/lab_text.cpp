// The lab's summary as text: one run in full, or a sweep's runs side by side.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/fight_sim/lab.h"
#include "content/game_scene/body_model.h"

namespace {

// Callers pass a fmt with exactly one conversion for a double, so a phrase with several numbers is
// built by joining several calls. The text around the number counts towards the 64 bytes too:
// snprintf cuts a result after 63 characters instead of overrunning the buffer.
std::string Format(const char* fmt, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, v);
    return buffer;
}
// Takes a fraction, not a percentage: 0.065 becomes "6.5 %". The doubled %% in the format prints
// one percent sign.
std::string Percent(double share) {
    return Format("%.1f %%", 100 * share);
}
// "6.5 % (5.1 to 8.2)": a share with its 95 % interval.
std::string PercentWithin(double share, const Interval& i) {
    // The bounds are fractions like the share and are scaled here as well. With share 0.065, low
    // 0.051 and high 0.082 the three pieces join to the example above; only the share carries the
    // percent sign.
    return Percent(share) + Format(" (%.1f", 100 * i.low) + Format(" to %.1f)", 100 * i.high);
}

// "right fist on head 120, ..." for the most frequent pairs of a side.
std::string TopHits(const HitMatrix& m, size_t count) {
    // The count comes first in each pair because it is the sort key; the text is made once, before
    // sorting.
    std::vector<std::pair<int, std::string>> pairs;
    for (const auto& [striking, row] : m)
        for (const auto& [struck, n] : row)
            pairs.emplace_back(n, BodyPartLabel(striking) + " on " + BodyPartLabel(struck));
    // Sorts on the count alone, largest first. Being stable, it leaves pairs with equal counts in
    // the order the matrix was walked, so the same matrix gives the same text every time.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out;
    for (size_t i = 0; i < pairs.size() && i < count; ++i)
        out += (i ? ", " : "") + pairs[i].second + " " + std::to_string(pairs[i].first);
    // A side whose matrix is empty gives no pairs and therefore "none", the same word WriteRun
    // prints for a side that is absent.
    return out.empty() ? "none" : out;
}

// The fights at which the over-fights lines sample: the first, quarters, the last.
std::vector<size_t> Samples(size_t n) {
    // Returns indices into the fights, not fight numbers. For n = 100 these are 0, 25, 50, 75 and
    // 99.
    std::vector<size_t> out;
    // Short runs make the quarters coincide, so an index is kept only if it is larger than the
    // last one: n = 2 yields 0, 0, 1, 1, 1 and leaves 0 and 1. With n = 0 the unsigned n - 1 wraps
    // round to a huge value, and the test of n keeps that and the other candidates out.
    for (size_t q : {size_t{0}, n / 4, n / 2, 3 * n / 4, n - 1})
        if (n && (out.empty() || q > out.back())) out.push_back(q);
    return out;
}

// Pads the label to 22 characters so that the values start in one column. Only the label passes
// through the fixed buffer, where anything beyond 31 characters would be cut; the value is
// streamed whole, whatever its length.
void Line(std::ostream& out, const std::string& label, const std::string& value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%-22s", label.c_str());
    out << buffer << value << '\n';
}

// Lists only the settings that differ from a default-constructed TuningValues, so an empty string
// means that the run used the defaults. WriteLabText then leaves the tuning line out.
std::string TuningText(const LabResult& lab) {
    std::string out;
    // The config is const here, and operator[] on a const JSON object cannot insert a missing key,
    // so the config must already hold "tuning".
    for (const auto& [key, value] : lab.config["tuning"].items()) {
        const GameTuning::TuningKey* k = GameTuning::FindTuningKey(key);
        const GameTuning::TuningValues defaults;
        // A key that FindTuningKey does not know is passed over. The comparison of doubles is
        // exact, so even a tiny change from the default is listed.
        if (k && GameTuning::TuningValue(defaults, *k) != value.get<double>())
            out += (out.empty() ? "" : ", ") + key + " " + Format("%g", value.get<double>());
    }
    return out;
}

// Where the cash comes from and goes, the ads and the loss streaks.
void WriteEconomy(const RunStats& s, std::ostream& out) {
    const EconomyStats& e = s.economy;
    Line(out, "cash in per fight",
         Format("win %.1f", e.winPerFight) + Format(", end screen %.1f", e.endScreenPerFight) +
             Format(", double coins %.1f", e.x2PerFight) +
             Format("; spent on poses %.1f", e.spentPerFight));
    std::string bought;
    for (size_t k = 0; k < e.poses.size(); ++k) {
        const EconomyStats::Pose& p = e.poses[k];
        // A pose without buyers is skipped, so no purchase median is printed for it; if that goes
        // for all of them, the line says "none".
        if (p.buyers == 0) continue;
        // The number shown is the index in e.poses, counted from 0. The share is of all players,
        // not of buyers: 3 buyers among 20 players print "15.0 %". The cast avoids integer
        // division, and max(1, ...) avoids dividing by zero when there are no players.
        bought += (bought.empty() ? "" : "; ") + std::string("pose ") + std::to_string(k) + " by " +
                  Percent(static_cast<double>(p.buyers) / std::max(1, s.players)) +
                  Format(" before fight %.0f", p.fightMedian) + Format(" (p90 %.0f)", p.fightP90);
    }
    Line(out, "poses bought", bought.empty() ? "none" : bought);
    Line(out, "ads per fight",
         Format("%.2f interstitials", e.interstitialsPerFight) +
             Format(", %.2f rewarded", e.rewardedPerFight) +
             Format(", %.2f banners", e.bannersPerFight) + Format(", %.1f s", e.adSecondsPerFight));
    Line(out, "ads per player",
         Format("%.1f interstitials", e.interstitialsPerPlayer) +
             Format(", %.1f rewarded", e.rewardedPerPlayer) +
             Format(", %.1f banners", e.bannersPerPlayer) +
             Format(", %.1f min", e.adMinutesPerPlayer));
    Line(out, "longest loss streak",
         Format("median %.0f", e.longestLossStreakMedian) +
             Format(", p90 %.0f", e.longestLossStreakP90) + ", longest " +
             std::to_string(e.longestLossStreak) + "; " + Percent(e.shareWithFiveLossesInARow) +
             " of players lose 5 or more in a row");
}

// Players whose games went wrong, each with the command that replays it alone.
void WriteOfNote(const RunStats& s, std::ostream& out) {
    for (const PlayerOfNote& p : s.ofNote)
        Line(out, "player " + std::to_string(p.index), p.why + ": " + p.replay);
}

// The share of players past each level after so many fights; past kTextColumns levels only
// those at the table's steps, so that a line stays readable (the JSON, the CSV and the report
// keep every one).
void WritePastLevel(const PastLevelTable& t, std::ostream& out) {
    if (t.afterFights.empty() || t.levels.empty()) return;
    constexpr size_t kTextColumns = 20;
    // Holds positions in t.levels rather than the levels themselves, because the same position
    // also picks the column in each row of t.share.
    std::vector<size_t> columns;
    // The steps are made for the last entry of t.levels, which the check above has shown to exist.
    const std::vector<int> steps = TableSteps(t.levels.back());
    for (size_t c = 0; c < t.levels.size(); ++c)
        if (t.levels.size() <= kTextColumns ||
            std::find(steps.begin(), steps.end(), t.levels[c]) != steps.end())
            columns.push_back(c);
    // The corner text of the second line is six characters wide, matching the %6.0f of the row
    // heads. Each column is five wide: %5.0f for a level, and %4.0f plus the percent sign for a
    // share. Change these widths together.
    out << "players past level N after F fights\n F \\ N";
    for (size_t c : columns)
        out << Format("%5.0f", t.levels[c]);
    out << '\n';
    for (size_t r = 0; r < t.afterFights.size(); ++r) {
        out << Format("%6.0f", t.afterFights[r]);
        for (size_t c : columns)
            out << Format("%4.0f%%", 100 * t.share[r][c]);
        out << '\n';
    }
}

// Writes one run in full: totals, a row per level, the table of levels passed, then the hardest
// levels, hits, course over the fights, economy and log. It only formats figures already in
// RunStats, apart from the loss rates and their intervals, which it works out itself.
void WriteRun(const RunStats& s, std::ostream& out) {
    Line(out, "fights", std::to_string(s.fights));
    Line(out, "wins", std::to_string(s.wins));
    Line(out, "losses", std::to_string(s.losses));
    // Printed only when the count is not zero, so an ordinary run has no such line; the sweep
    // table shows the count in any case.
    if (s.undecided)
        Line(out, "undecided",
             std::to_string(s.undecided) + " (a fault: a fight still open after 300 s)");
    Line(out, "win rate", PercentWithin(s.winRate, s.winRateInterval) + ", 95 % interval");
    Line(out, "first-fight win rate",
         PercentWithin(s.firstFightWinRate, s.firstFightWinRateInterval));
    Line(out, "median fight", Format("%.1f s", s.medianSeconds));
    Line(out, "exchanges per fight", Format("%.2f", s.exchangesPerFight));
    Line(out, "final level",
         Format("mean %.2f", s.meanFinalLevel) + ", highest " + std::to_string(s.maxFinalLevel));
    Line(
        out, "final cash",
        Format("mean %.0f", s.meanFinalCash) + Format(", poses owned mean %.2f", s.meanFinalPoses));
    out << "level  players   fights  win rate  95 % interval  median fight  exchanges"
           "  reached after fights (p90)  minutes (p90)  ran out here  past it\n";
    for (const LevelStats& l : s.levels) {
        char row[256];
        // The arguments must follow both the order of the header's columns and the types in the
        // format: level, players, fights and ranOut go to %d, the others to %f. If a field changes
        // its type, its conversion has to change too, since snprintf cannot convert it.
        std::snprintf(row, sizeof row,
                      "%5d  %7d  %7d  %6.1f %%  %5.1f to %5.1f  %10.1f s  %9.2f  %15.0f (%4.0f)  "
                      "%6.1f (%5.1f)  %12d  %5.1f %%\n",
                      l.level, l.players, l.fights, 100 * l.winRate, 100 * l.winRateInterval.low,
                      100 * l.winRateInterval.high, l.medianSeconds, l.exchangesPerFight,
                      l.fightsToReachMedian, l.fightsToReachP90, l.minutesToReachMedian,
                      l.minutesToReachP90, l.ranOut, 100 * l.sharePast);
        out << row;
    }
    WritePastLevel(s.pastLevel, out);
    std::string hardest;
    for (const LevelStats& l : s.hardest) {
        // The interval is computed on losses here, unlike the win rate intervals, which come ready
        // from the statistics. The division below needs every entry of s.hardest to have at least
        // one fight. As an example, 50 losses in 125 fights print as 40.0 %.
        const Interval i = Wilson(l.losses, l.fights);
        hardest += (hardest.empty() ? "level " : "; level ") + std::to_string(l.level) + ": " +
                   PercentWithin(static_cast<double>(l.losses) / l.fights, i) + " of " +
                   std::to_string(l.fights) + " fights";
    }
    Line(out, "highest loss rates",
         hardest.empty()
             ? "none with " + std::to_string(RunStats::kHardestMinFights) + " fights or more"
             : hardest);
    for (const char* side : {"player", "opponent"}) {
        // Uses find because s is const and a side may have no entry at all.
        const auto it = s.strikes.find(side);
        Line(out, std::string("hits by ") + side,
             it == s.strikes.end() ? "none" : TopHits(it->second, 4));
    }
    // Three lines are gathered in one pass, so level, cash and poses are quoted for the same
    // sampled fights.
    std::string cash, poses, levels;
    for (size_t i : Samples(s.overFights.size())) {
        // The index only selects the entry; the number printed before each colon is the entry's
        // own f.fight.
        const FightIndexStats& f = s.overFights[i];
        levels += (levels.empty() ? "" : ", ") + std::to_string(f.fight) + ": " +
                  Format("%.0f", f.medianLevel) + Format(" (p10 %.0f", f.p10Level) +
                  Format(", p90 %.0f)", f.p90Level);
        cash += (cash.empty() ? "" : ", ") + std::to_string(f.fight) + ": " +
                Format("%.0f", f.meanCash) + Format(" (p10 %.0f", f.p10Cash) +
                Format(", median %.0f", f.medianCash) + Format(", p90 %.0f)", f.p90Cash);
        poses += (poses.empty() ? "" : ", ") + std::to_string(f.fight) + ": " +
                 Format("%.2f", f.meanPoses);
    }
    Line(out, "level of fight", "median " + levels);
    Line(out, "cash after fight", "mean " + cash);
    Line(out, "poses after fight", "mean " + poses);
    WriteEconomy(s, out);
    Line(out, "log",
         std::to_string(s.warnings) + " warnings, " + std::to_string(s.errors) + " errors");
    WriteOfNote(s, out);
}

// "+2.2 pts (-1.0 to +5.4)"; "(interval unknown)" for the means of a summary that kept no
// spread of them.
std::string DifferenceText(const PairedDifference& d, size_t figure) {
    // The figure index follows the order win rate, final level, final cash. Only the win rate is a
    // fraction, so only it is scaled by 100 and given "pts": a difference of 0.022 prints as "+2.2
    // pts". Levels get two decimals and cash none. The + flag shows the sign of gains as well.
    const double k = figure == 0 ? 100 : 1;
    const char* fmt = figure == 0 ? "%+.1f" : figure == 1 ? "%+.2f" : "%+.0f";
    const std::string unit = figure == 0 ? " pts" : "";
    // A NaN lower bound is the mark for an interval that could not be worked out; the difference
    // itself is still printed.
    if (std::isnan(d.interval.low))
        return Format(fmt, k * d.difference) + unit + " (interval unknown)";
    return Format(fmt, k * d.difference) + unit + " (" + Format(fmt, k * d.interval.low) + " to " +
           Format(fmt, k * d.interval.high) + ")";
}

// Collects the whole table as strings first, one column per run, and prints it at the end, because
// a column's width is known only once its longest cell exists. At least one run is required, as
// the first serves as the baseline.
void WriteSweep(const LabResult& lab, std::ostream& out) {
    std::vector<std::string> head = {""};
    for (const LabRun& r : lab.runs)
        head.push_back(r.label);
    std::vector<std::vector<std::string>> rows = {head};
    // The value parameter is auto since each caller passes its own lambda from RunStats to text. A
    // row gets one cell per run in the order of lab.runs, which keeps it in step with the head.
    auto row = [&](const std::string& label, auto value) {
        std::vector<std::string> cells = {label};
        for (const LabRun& r : lab.runs)
            cells.push_back(value(r.stats));
        rows.push_back(cells);
    };
    row("fights", [](const RunStats& s) { return std::to_string(s.fights); });
    row("win rate", [](const RunStats& s) { return PercentWithin(s.winRate, s.winRateInterval); });
    row("first-fight win rate", [](const RunStats& s) {
        return PercentWithin(s.firstFightWinRate, s.firstFightWinRateInterval);
    });
    row("median fight", [](const RunStats& s) { return Format("%.1f s", s.medianSeconds); });
    row("exchanges per fight",
        [](const RunStats& s) { return Format("%.2f", s.exchangesPerFight); });
    row("mean final level", [](const RunStats& s) { return Format("%.2f", s.meanFinalLevel); });
    row("mean final cash", [](const RunStats& s) { return Format("%.0f", s.meanFinalCash); });
    row("undecided", [](const RunStats& s) { return std::to_string(s.undecided); });
    // The highest level found in any run sets the number of level rows, so runs that got less far
    // still line up with the others.
    int maxLevel = 0;
    for (const LabRun& r : lab.runs)
        for (const LevelStats& l : r.stats.levels)
            maxLevel = std::max(maxLevel, l.level);
    for (int level = 1; level <= maxLevel; ++level)
        row("win rate level " + std::to_string(level), [level](const RunStats& s) {
            for (const LevelStats& l : s.levels)
                if (l.level == level) return Percent(l.winRate) + " of " + std::to_string(l.fights);
            // A run without this level shows a dash, which keeps the row at full length and cannot
            // be mistaken for a win rate of zero.
            return std::string("-");
        });
    // Each variant against the first, player by player.
    const std::vector<std::string> figures = {"win rate", "final level", "final cash"};
    for (size_t f = 0; f < figures.size(); ++f) {
        std::vector<std::string> cells = {figures[f] + " vs " + lab.runs.front().label};
        for (size_t r = 0; r < lab.runs.size(); ++r) {
            if (r == 0) {
                cells.push_back("baseline");
                continue;
            }
            const LabRun& base = lab.runs.front();
            cells.push_back(DifferenceText(
                RunDifferences(base.stats, base.players, lab.runs[r].stats, lab.runs[r].players)[f],
                f));
        }
        rows.push_back(cells);
    }
    // Sized by the head, so no row may have more cells than it; each row built above has one label
    // and one cell per run.
    std::vector<size_t> width(head.size(), 0);
    for (const auto& r : rows)
        for (size_t c = 0; c < r.size(); ++c)
            width[c] = std::max(width[c], r[c].size());
    for (const auto& r : rows) {
        std::string line;
        for (size_t c = 0; c < r.size(); ++c) {
            // Labels are padded on the right, figures on the left after a gap of two spaces. In a
            // column 8 wide, "412" gets 5 spaces of padding. The subtraction cannot go below zero,
            // because the widths are the maxima over these same rows.
            const std::string pad(width[c] - r[c].size(), ' ');
            line += c == 0 ? r[c] + pad : "  " + pad + r[c];
        }
        // A last run with an empty label would otherwise end the head line in blanks.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << '\n';
    }
}

}  // namespace

void WriteLabText(const LabResult& lab, std::ostream& out) {
    const nlohmann::ordered_json& c = lab.config;
    // A comparison of earlier results ends here, before the player, tuning, timing and memory
    // lines, which describe a single lab run.
    if (!lab.compared.empty()) {
        for (const std::string& what : lab.compared)
            Line(out, "compare", what);
        // Player records in the first run decide whether the text speaks of paired differences or
        // of independent runs.
        const bool paired = !lab.runs.front().players.empty();
        Line(out, "differences",
             std::string("against A") + (lab.runs.size() > 2 ? "'s first run" : "") +
                 (paired ? ", paired over the same players"
                         : ", of independent runs (the summaries hold no player records: "
                           "the win rate's interval by Newcombe's method, the means' by Welch's; "
                           "unknown for a summary that kept no spread of its means)"));
        WriteSweep(lab, out);
        return;
    }
    Line(out, "players",
         std::to_string(lab.players) + " (" + std::to_string(c["fights"].get<int>()) +
             " fights each, seed " + std::to_string(c["seed"].get<uint64_t>()) + ", bot " +
             c["bot"].get<std::string>() + ")");
    if (const std::string t = TuningText(lab); !t.empty()) Line(out, "tuning", t);
    if (lab.runs.size() == 1) {
        WriteRun(lab.runs.front().stats, out);
    } else {
        Line(out, "sweep", SweepTitle(c));
        WriteSweep(lab, out);
        // A sweep does not go through WriteRun, so the players of note are listed here for each
        // run in turn.
        for (const LabRun& r : lab.runs)
            WriteOfNote(r.stats, out);
    }
    const LabTiming& t = lab.timing;
    long fights = 0;
    for (const LabRun& r : lab.runs)
        fights += r.stats.fights;
    // Shard times are added up, so no speed is given for them; fights per second is printed only
    // for a lab that ran as one. There, 12000 fights in 40 s give 300.0, and a wall time of zero
    // gives 0 instead of a division by zero.
    if (t.shards > 0)
        Line(out, "wall time",
             Format("%.1f s", t.wallSeconds) + " summed over " + std::to_string(t.shards) +
                 " shards");
    else
        Line(out, "wall time",
             Format("%.1f s", t.wallSeconds) + " on " + std::to_string(t.jobs) + " jobs (" +
                 Format("%.1f", t.wallSeconds > 0 ? fights / t.wallSeconds : 0) +
                 " fights per wall second)");
    Line(out, "worker memory",
         Format("peak %.1f MB at most", t.maxWorkerPeakKb / 1024.0) +
             Format(", %.1f MB on average", t.meanWorkerPeakKb / 1024.0) +
             Format(" (resident growth %.1f MB after the first tenth)",
                    t.meanWorkerGrowthKb / 1024.0));
}
