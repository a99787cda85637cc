// The lab's sheets: tidy CSV files, one observation a row, a header first, that a spreadsheet
// opens as they are (comma-separated, a dot for decimals, text quoted only where it must be).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/fight_sim/lab.h"

namespace {

// Quotes a cell when it holds a comma, a quote or a line break, and doubles the quotes inside it:
// a "b", c becomes "a ""b"", c". The overloads below choose the format by the argument's type.
std::string Cell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}
// Six significant digits: 0.123456789 gives 0.123457, and 1234567 gives 1.23457e+06.
std::string Cell(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}
std::string Cell(int v) {
    return std::to_string(v);
}
// Whole numbers keep all their digits here; the overload for doubles would round a large one to
// six.
std::string Cell(uint64_t v) {
    return std::to_string(v);
}

// The run's name in every row, so the sheets of a sweep stack into one table.
std::string RunCell(const LabRun& r) {
    return Cell(r.label.empty() ? std::string("run") : r.label);
}

// One CSV, held in memory until Write. Row joins its cells as they come, so text that could hold a
// comma or a quote has to pass through Cell first. Nothing compares a row's length with the
// header's: the caller keeps the number and order of the cells in step with it.
class Sheet {
public:
    explicit Sheet(std::vector<std::string> header) { Row(header); }
    void Row(const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i)
            text_ << (i ? "," : "") << cells[i];
        // Each row ends in CR LF, the last one too; the binary mode in Write keeps these bytes as
        // they are on any platform.
        text_ << "\r\n";
    }
    bool Write(const std::filesystem::path& file, std::string& error) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text_.str();
        // Closed before the test: buffered bytes may reach the disk only now, and a failure on the
        // way, such as a full disk, then shows in the stream's state.
        out.close();
        if (!out) error = "--csv: cannot write '" + file.string() + "'";
        return static_cast<bool>(out);
    }

private:
    std::ostringstream text_;
};

}  // namespace

// Fills five sheets in one pass over the runs and writes them at the end. The folder has to exist
// by then, since ofstream makes no directories.
bool WriteLabCsv(const LabResult& lab, const std::string& folder, std::string& error) {
    Sheet fights({"run", "player", "seed", "fight", "level", "result", "hp", "opponent_hp", "cash",
                  "poses", "seconds", "exchanges"});
    Sheet players({"run", "player", "seed", "fights", "wins", "losses", "undecided", "final_level",
                   "final_cash", "poses_owned", "skin_progress", "stuck_ads", "errors", "replay"});
    Sheet levels({"run", "level", "players", "fights", "wins", "losses", "win_rate", "win_rate_low",
                  "win_rate_high", "median_fight_seconds", "exchanges_per_fight"});
    Sheet runs({"run", "players", "fights", "wins", "losses", "undecided", "win_rate",
                "win_rate_low", "win_rate_high", "first_fight_win_rate", "median_fight_seconds",
                "exchanges_per_fight", "mean_final_level", "sd_final_level", "mean_final_cash",
                "sd_final_cash"});
    Sheet past({"run", "after_fights", "level", "share_past"});
    for (const LabRun& r : lab.runs) {
        const PastLevelTable& t = r.stats.pastLevel;
        // The table unrolled, one row for each pair of fight count and level: 3 counts and 4
        // levels give 12 rows. `share` must have a row for each count and a column for each level.
        for (size_t i = 0; i < t.afterFights.size(); ++i)
            for (size_t c = 0; c < t.levels.size(); ++c)
                past.Row(
                    {RunCell(r), Cell(t.afterFights[i]), Cell(t.levels[c]), Cell(t.share[i][c])});
        // A run without player records adds nothing to the fights and players sheets; the other
        // three are filled from its statistics.
        for (const PlayerRecord& p : r.players) {
            const SessionSummary& s = p.session;
            for (size_t i = 0; i < s.fights.size(); ++i) {
                const FightRecord& f = s.fights[i];
                fights.Row({RunCell(r), Cell(p.index), Cell(p.seed), Cell(static_cast<int>(i + 1)),
                            Cell(f.level), FightResultName(f.result), Cell(f.hp),
                            Cell(f.opponentHp), Cell(f.cash), Cell(f.poses), Cell(f.seconds),
                            Cell(f.exchanges)});
            }
            players.Row(
                {RunCell(r), Cell(p.index), Cell(p.seed), Cell(static_cast<int>(s.fights.size())),
                 Cell(s.Count(FightRecord::Result::win)), Cell(s.Count(FightRecord::Result::loss)),
                 Cell(s.Count(FightRecord::Result::undecided)), Cell(s.level), Cell(s.cash),
                 Cell(s.posesOwned), Cell(s.skinProgress), Cell(s.stuckAds), Cell(s.errors),
                 Cell(p.replay)});
        }
        const RunStats& st = r.stats;
        for (const LevelStats& l : st.levels)
            levels.Row({RunCell(r), Cell(l.level), Cell(l.players), Cell(l.fights), Cell(l.wins),
                        Cell(l.losses), Cell(l.winRate), Cell(l.winRateInterval.low),
                        Cell(l.winRateInterval.high), Cell(l.medianSeconds),
                        Cell(l.exchangesPerFight)});
        runs.Row({RunCell(r), Cell(st.players), Cell(st.fights), Cell(st.wins), Cell(st.losses),
                  Cell(st.undecided), Cell(st.winRate), Cell(st.winRateInterval.low),
                  Cell(st.winRateInterval.high), Cell(st.firstFightWinRate), Cell(st.medianSeconds),
                  Cell(st.exchangesPerFight), Cell(st.meanFinalLevel), Cell(st.sdFinalLevel),
                  Cell(st.meanFinalCash), Cell(st.sdFinalCash)});
    }
    const std::filesystem::path dir(folder);
    // The chain stops at the first sheet that fails, so `error` names that one, and the sheets
    // written before it stay in the folder.
    return fights.Write(dir / "fights.csv", error) && players.Write(dir / "players.csv", error) &&
           levels.Write(dir / "levels.csv", error) && runs.Write(dir / "runs.csv", error) &&
           past.Write(dir / "past_levels.csv", error);
}
