// The lab's report: one HTML page with inline SVG charts, nothing fetched, so it can be mailed
// or opened offline. Charts scale with their viewBox, so a phone shows them one under the
// other and a desktop two a row.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "apps/fight_sim/lab.h"
#include "game/fight/part_strength.h"

namespace {

// Colours of the runs' lines, and lighter ones for their bars.
constexpr const char* kLine[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
constexpr const char* kBar[] = {"#aec7e8", "#ff9896", "#98df8a", "#c5b0d5", "#ffbb78", "#c49c94"};
constexpr size_t kColours = std::size(kLine);

// The plot area inside a chart's 600 x 340 viewBox.
constexpr double kWidth = 600, kHeight = 340;
constexpr double kLeft = 74, kRight = 84, kTop = 20, kBottom = 52;

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string Num(double v, int decimals = 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string RunName(const LabRun& run) {
    return run.label.empty() ? "this run" : run.label;
}

// A "nice" upper bound for an axis and its step.
double NiceStep(double max, int ticks) {
    if (max <= 0) return 1;
    const double raw = max / ticks;
    const double p = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

struct Axis {
    double max = 1;
    double step = 1;
    std::string unit;
    int decimals = 0;
    static Axis For(double maxValue, std::string unit, int decimals = 0) {
        Axis a;
        a.step = NiceStep(maxValue, 5);
        a.max = std::max(a.step, std::ceil(maxValue / a.step - 1e-9) * a.step);
        a.unit = std::move(unit);
        a.decimals = decimals;
        return a;
    }
};

// One chart's SVG: a plot area with a left axis, an optional right one and x labels.
class Chart {
public:
    Chart(std::string id, std::string title) : id_(std::move(id)), title_(std::move(title)) {}

    double X(double i, double count) const {
        return kLeft + (i + 0.5) * (kWidth - kLeft - kRight) / std::max(1.0, count);
    }
    double XLinear(double v, double min, double max) const {
        return kLeft + (max > min ? (v - min) / (max - min) : 0.5) * (kWidth - kLeft - kRight);
    }
    static double Y(double v, const Axis& a) {
        return kHeight - kBottom - std::clamp(v / a.max, 0.0, 1.0) * (kHeight - kTop - kBottom);
    }

    void LeftAxis(const Axis& a, const std::string& label) { Ticks(a, label, true); }
    void RightAxis(const Axis& a, const std::string& label) { Ticks(a, label, false); }
    void XLabels(const std::vector<std::string>& labels, const std::string& label) {
        const size_t every = std::max<size_t>(1, (labels.size() + 11) / 12);
        for (size_t i = 0; i < labels.size(); i += every)
            body_ << "<text x=\"" << Num(X(i, labels.size())) << "\" y=\""
                  << Num(kHeight - kBottom + 20) << "\" text-anchor=\"middle\">"
                  << Escape(labels[i]) << "</text>";
        XTitle(label);
    }
    void XTitle(const std::string& label) {
        body_ << "<text x=\"" << Num((kLeft + kWidth - kRight) / 2) << "\" y=\"" << Num(kHeight - 8)
              << "\" text-anchor=\"middle\" class=\"axis-title\">" << Escape(label) << "</text>";
    }
    void Bar(double x, double width, double y, const char* colour, const std::string& tip) {
        const double base = kHeight - kBottom;
        body_ << "<rect x=\"" << Num(x - width / 2) << "\" y=\"" << Num(y) << "\" width=\""
              << Num(width) << "\" height=\"" << Num(std::max(0.0, base - y)) << "\" fill=\""
              << colour << "\"><title>" << Escape(tip) << "</title></rect>";
    }
    void Line(const std::vector<std::pair<double, double>>& points, const char* colour, bool dashed,
              const std::string& tip) {
        if (points.empty()) return;
        body_ << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"3\""
              << (dashed ? " stroke-dasharray=\"8 5\"" : "") << " points=\"";
        for (const auto& [x, y] : points)
            body_ << Num(x) << ',' << Num(y) << ' ';
        body_ << "\"><title>" << Escape(tip) << "</title></polyline>";
        if (points.size() <= 40)
            for (const auto& [x, y] : points)
                body_ << "<circle cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" r=\"4\" fill=\""
                      << colour << "\"/>";
    }
    void Raw(const std::string& svg) { body_ << svg; }
    void Legend(std::vector<std::pair<std::string, std::string>> entries) { legend_ = entries; }

    std::string Html(double height = kHeight) const {
        std::ostringstream out;
        out << "<figure class=\"chart\" id=\"" << id_ << "\"><figcaption>" << Escape(title_)
            << "</figcaption><svg viewBox=\"0 0 " << Num(kWidth, 0) << ' ' << Num(height, 0)
            << "\" role=\"img\" aria-label=\"" << Escape(title_) << "\">" << body_.str()
            << "</svg>";
        if (!legend_.empty()) {
            out << "<p class=\"legend\">";
            for (const auto& [colour, text] : legend_)
                out << "<span><i style=\"background:" << colour << "\"></i>" << Escape(text)
                    << "</span>";
            out << "</p>";
        }
        out << "</figure>\n";
        return out.str();
    }

private:
    void Ticks(const Axis& a, const std::string& label, bool left) {
        const double x = left ? kLeft : kWidth - kRight;
        body_ << "<line x1=\"" << Num(x) << "\" y1=\"" << Num(kTop) << "\" x2=\"" << Num(x)
              << "\" y2=\"" << Num(kHeight - kBottom) << "\" class=\"axis\"/>";
        for (double v = 0; v <= a.max + 1e-9; v += a.step) {
            const double y = Y(v, a);
            if (left)
                body_ << "<line x1=\"" << Num(kLeft) << "\" y1=\"" << Num(y) << "\" x2=\""
                      << Num(kWidth - kRight) << "\" y2=\"" << Num(y) << "\" class=\"grid\"/>";
            body_ << "<text x=\"" << Num(left ? x - 6 : x + 6) << "\" y=\"" << Num(y + 5)
                  << "\" text-anchor=\"" << (left ? "end" : "start") << "\">" << Num(v, a.decimals)
                  << Escape(a.unit) << "</text>";
        }
        // Both titles read upwards, their glyphs reaching left of the baseline (an ascent of
        // some 14 units at this size, a descent of 4): inside the view box on either side.
        const double cx = left ? 16 : kWidth - 6;
        const double cy = (kTop + kHeight - kBottom) / 2;
        body_ << "<text transform=\"translate(" << Num(cx) << ',' << Num(cy)
              << ") rotate(-90)\" text-anchor=\"middle\" class=\"axis-title\">" << Escape(label)
              << "</text>";
    }

    std::string id_, title_;
    std::ostringstream body_;
    std::vector<std::pair<std::string, std::string>> legend_;
};

std::vector<int> AllLevels(const LabResult& lab) {
    std::set<int> levels;
    for (const LabRun& r : lab.runs)
        for (const LevelStats& l : r.stats.levels)
            levels.insert(l.level);
    return {levels.begin(), levels.end()};
}

// The levels under a chart whose x axis is `levels`.
void LevelLabels(Chart& c, const std::vector<int>& levels) {
    std::vector<std::string> labels;
    for (int l : levels)
        labels.push_back(std::to_string(l));
    c.XLabels(labels, "level");
}

const LevelStats* LevelOf(const RunStats& s, int level) {
    for (const LevelStats& l : s.levels)
        if (l.level == level) return &l;
    return nullptr;
}

std::string WinRateChart(const LabResult& lab) {
    Chart c("win-rate-by-level", "Win rate by level, with the players reaching each level");
    const std::vector<int> levels = AllLevels(lab);
    int maxPlayers = 1;
    for (const LabRun& r : lab.runs)
        for (const LevelStats& l : r.stats.levels)
            maxPlayers = std::max(maxPlayers, l.players);
    const Axis rate = Axis::For(100, " %");
    const Axis players = Axis::For(maxPlayers, "");
    c.LeftAxis(rate, "win rate");
    c.RightAxis(players, "players reaching the level");
    const double slot = (kWidth - kLeft - kRight) / std::max<size_t>(1, levels.size());
    const double width = slot * 0.8 / lab.runs.size();
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        const RunStats& s = lab.runs[r].stats;
        std::vector<std::pair<double, double>> points;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelStats* l = LevelOf(s, levels[i]);
            if (!l) continue;
            const double x = c.X(i, levels.size());
            c.Bar(x - slot * 0.4 + width * (r + 0.5), width, Chart::Y(l->players, players),
                  kBar[r % kColours],
                  RunName(lab.runs[r]) + ", level " + std::to_string(l->level) + ": " +
                      std::to_string(l->players) + " players");
            points.emplace_back(x, Chart::Y(100 * l->winRate, rate));
        }
        c.Line(points, kLine[r % kColours], false, RunName(lab.runs[r]) + ": win rate");
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]) + ": win rate");
        legend.emplace_back(kBar[r % kColours], RunName(lab.runs[r]) + ": players reaching");
    }
    LevelLabels(c, levels);
    c.Legend(legend);
    return c.Html();
}

std::string LengthChart(const LabResult& lab) {
    Chart c("fight-length-by-level", "Median fight length by level (simulated seconds)");
    const std::vector<int> levels = AllLevels(lab);
    double max = 1;
    for (const LabRun& r : lab.runs)
        for (const LevelStats& l : r.stats.levels)
            max = std::max(max, l.medianSeconds);
    const Axis seconds = Axis::For(max, " s");
    c.LeftAxis(seconds, "median fight");
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        std::vector<std::pair<double, double>> points;
        for (size_t i = 0; i < levels.size(); ++i)
            if (const LevelStats* l = LevelOf(lab.runs[r].stats, levels[i]))
                points.emplace_back(c.X(i, levels.size()), Chart::Y(l->medianSeconds, seconds));
        c.Line(points, kLine[r % kColours], false, RunName(lab.runs[r]));
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]));
    }
    LevelLabels(c, levels);
    c.Legend(legend);
    return c.Html();
}

std::string CashChart(const LabResult& lab) {
    Chart c("cash-over-fights", "Cash and poses owned after each fight (mean of the players)");
    double maxCash = 1, maxPoses = 1;
    size_t fights = 0;
    for (const LabRun& r : lab.runs) {
        fights = std::max(fights, r.stats.overFights.size());
        for (const FightIndexStats& f : r.stats.overFights) {
            maxCash = std::max(maxCash, f.meanCash);
            maxPoses = std::max(maxPoses, f.meanPoses);
        }
    }
    const Axis cash = Axis::For(maxCash, "");
    const Axis poses = Axis::For(std::max(6.0, maxPoses), "");
    c.LeftAxis(cash, "cash");
    c.RightAxis(poses, "poses owned (dashed)");
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        std::vector<std::pair<double, double>> cashPoints, posePoints;
        for (const FightIndexStats& f : lab.runs[r].stats.overFights) {
            const double x = c.X(f.fight - 1, fights);
            cashPoints.emplace_back(x, Chart::Y(f.meanCash, cash));
            posePoints.emplace_back(x, Chart::Y(f.meanPoses, poses));
        }
        c.Line(cashPoints, kLine[r % kColours], false, RunName(lab.runs[r]) + ": cash");
        c.Line(posePoints, kLine[r % kColours], true, RunName(lab.runs[r]) + ": poses owned");
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]));
    }
    std::vector<std::string> labels;
    for (size_t i = 0; i < fights; ++i)
        labels.push_back(std::to_string(i + 1));
    c.XLabels(labels, "fight");
    c.Legend(legend);
    return c.Html();
}

// Strongest parts first (their digit), the roots last.
std::vector<std::string> PartOrder(const std::set<std::string>& parts) {
    std::vector<std::string> out(parts.begin(), parts.end());
    auto rank = [](const std::string& n) { return OwnStrength(n); };
    std::stable_sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) != rank(b) ? rank(a) > rank(b) : a < b;
    });
    return out;
}

// A cell's count in at most four characters: 987, 1.2k, 12k.
std::string Count(int n) {
    if (n < 1000) return std::to_string(n);
    if (n < 10000) return Num(n / 1000.0) + "k";
    return std::to_string((n + 500) / 1000) + "k";
}

// White to deep blue.
std::string Heat(double share) {
    const double t = std::clamp(share, 0.0, 1.0);
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", mix(0xf4, 0x08), mix(0xf8, 0x30),
                  mix(0xfc, 0x6b));
    return buffer;
}

std::string HeatMap(const RunStats& s, const std::string& side, const std::string& title,
                    const std::string& rowsAre, const std::string& columnsAre) {
    const auto it = s.strikes.find(side);
    const HitMatrix empty;
    const HitMatrix& m = it == s.strikes.end() ? empty : it->second;
    std::set<std::string> rowSet, columnSet;
    int max = 1, total = 0;
    for (const auto& [striking, row] : m)
        for (const auto& [struck, n] : row) {
            rowSet.insert(striking);
            columnSet.insert(struck);
            max = std::max(max, n);
            total += n;
        }
    const std::vector<std::string> rows = PartOrder(rowSet), columns = PartOrder(columnSet);
    const double left = 110, top = 84;
    const double cell = std::min(34.0, (kWidth - left - 60) / std::max<size_t>(1, columns.size()));
    const double height = top + cell * rows.size() + 58;
    std::ostringstream svg;
    for (size_t c = 0; c < columns.size(); ++c) {
        const double x = left + (c + 0.5) * cell;
        svg << "<text transform=\"translate(" << Num(x + 4) << ',' << Num(top - 6)
            << ") rotate(-60)\" class=\"small\">" << Escape(columns[c]) << "</text>";
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const double y = top + r * cell;
        svg << "<text x=\"" << Num(left - 6) << "\" y=\"" << Num(y + cell * 0.65)
            << "\" text-anchor=\"end\" class=\"small\">" << Escape(rows[r]) << "</text>";
        const auto row = m.find(rows[r]);
        for (size_t c = 0; c < columns.size(); ++c) {
            int n = 0;
            if (row != m.end())
                if (const auto v = row->second.find(columns[c]); v != row->second.end())
                    n = v->second;
            const double share = static_cast<double>(n) / max;
            svg << "<rect x=\"" << Num(left + c * cell) << "\" y=\"" << Num(y) << "\" width=\""
                << Num(cell - 1) << "\" height=\"" << Num(cell - 1) << "\" fill=\""
                << Heat(std::sqrt(share)) << "\"><title>" << Escape(rows[r]) << " on "
                << Escape(columns[c]) << ": " << n << "</title></rect>";
            if (n > 0 && cell >= 26)
                svg << "<text x=\"" << Num(left + c * cell + cell / 2 - 0.5) << "\" y=\""
                    << Num(y + cell * 0.62) << "\" text-anchor=\"middle\" class=\"cell"
                    << (share > 0.3 ? " light" : "") << "\">" << Count(n) << "</text>";
        }
    }
    svg << "<text x=\"10\" y=\"" << Num(height - 32) << "\" class=\"small axis-title\">"
        << Escape("rows: " + rowsAre + "; columns: " + columnsAre) << "</text>";
    svg << "<text x=\"10\" y=\"" << Num(height - 10) << "\" class=\"small axis-title\">"
        << Escape(std::to_string(total) + " hits; the darkest cell " + std::to_string(max))
        << "</text>";
    Chart c("hit-matrix-" + side, title);
    c.Raw(svg.str());
    return c.Html(height);
}

std::string HeadlineCards(const LabResult& lab) {
    const RunStats& s = lab.runs.front().stats;
    auto card = [](const std::string& value, const std::string& label) {
        return "<div class=\"card\"><b>" + Escape(value) + "</b><span>" + Escape(label) +
               "</span></div>";
    };
    std::string out = "<section class=\"cards\">";
    out += card(std::to_string(s.players), "players");
    out += card(std::to_string(s.fights), "fights");
    out += card(Num(100 * s.winRate) + " %", "win rate");
    out += card(Num(100 * s.firstFightWinRate) + " %", "first-fight win rate");
    out += card(Num(s.medianSeconds) + " s", "median fight");
    out += card(Num(s.exchangesPerFight, 2), "exchanges per fight");
    out += card(Num(s.meanFinalLevel, 2), "mean final level");
    out += card(Num(s.meanFinalCash, 0), "mean final cash");
    out += "</section>\n";
    return out;
}

std::string SweepTable(const LabResult& lab) {
    std::string out = "<section><h2>Sweep of " +
                      Escape(lab.config["sweep"]["key"].get<std::string>()) +
                      "</h2><div class=\"scroll\"><table><tr><th></th>";
    for (const LabRun& r : lab.runs)
        out += "<th>" + Escape(r.label) + "</th>";
    out += "</tr>";
    auto row = [&](const std::string& label, auto value) {
        out += "<tr><th>" + Escape(label) + "</th>";
        for (const LabRun& r : lab.runs)
            out += "<td>" + Escape(value(r.stats)) + "</td>";
        out += "</tr>";
    };
    row("win rate", [](const RunStats& s) { return Num(100 * s.winRate) + " %"; });
    row("first-fight win rate",
        [](const RunStats& s) { return Num(100 * s.firstFightWinRate) + " %"; });
    row("median fight", [](const RunStats& s) { return Num(s.medianSeconds) + " s"; });
    row("exchanges per fight", [](const RunStats& s) { return Num(s.exchangesPerFight, 2); });
    row("mean final level", [](const RunStats& s) { return Num(s.meanFinalLevel, 2); });
    row("mean final cash", [](const RunStats& s) { return Num(s.meanFinalCash, 0); });
    row("undecided", [](const RunStats& s) { return std::to_string(s.undecided); });
    out += "</table></div></section>\n";
    return out;
}

std::string LevelTable(const LabRun& run) {
    std::string out = "<section><h2>Levels" +
                      (run.label.empty() ? std::string() : ", " + Escape(run.label)) +
                      "</h2><div class=\"scroll\"><table><tr><th>level</th><th>players</th>"
                      "<th>fights</th><th>win rate</th><th>median fight</th><th>exchanges</th>"
                      "</tr>";
    for (const LevelStats& l : run.stats.levels)
        out += "<tr><td>" + std::to_string(l.level) + "</td><td>" + std::to_string(l.players) +
               "</td><td>" + std::to_string(l.fights) + "</td><td>" + Num(100 * l.winRate) +
               " %</td><td>" + Num(l.medianSeconds) + " s</td><td>" + Num(l.exchangesPerFight, 2) +
               "</td></tr>";
    out += "</table></div>";
    std::string hardest;
    for (const LevelStats& l : run.stats.hardest)
        hardest += (hardest.empty() ? "" : ", ") + std::string("level ") + std::to_string(l.level) +
                   " (" + std::to_string(l.losses) + " losses, " +
                   Num(100.0 * l.losses / l.fights) + " %)";
    out += "<p>Most losses: " + (hardest.empty() ? std::string("none") : hardest) + ".</p>";
    out += "</section>\n";
    return out;
}

constexpr const char* kStyle = R"(
:root{color-scheme:light;--ink:#1d2430;--muted:#5b6472;--line:#d9dee5}
*{box-sizing:border-box}
body{margin:0;font-family:system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;color:var(--ink);background:#fff;line-height:1.4}
main{max-width:1240px;margin:0 auto;padding:16px}
h1{font-size:1.6rem;margin:.2em 0}h2{font-size:1.2rem;margin:1.2em 0 .4em}
.sub{color:var(--muted);margin:.2em 0 1em}
.cards{display:grid;grid-template-columns:repeat(auto-fit,minmax(140px,1fr));gap:10px}
.card{border:1px solid var(--line);border-radius:10px;padding:10px 12px}
.card b{display:block;font-size:1.5rem}.card span{color:var(--muted);font-size:.9rem}
.charts{display:grid;grid-template-columns:repeat(auto-fit,minmax(min(100%,520px),1fr));gap:16px;margin-top:16px}
figure{margin:0;border:1px solid var(--line);border-radius:10px;padding:10px}
figcaption{font-weight:600;margin-bottom:6px}
svg{width:100%;height:auto;display:block;font-size:18px;fill:var(--ink)}
svg .small{font-size:14px}svg .cell{font-size:11px}svg .cell.light{fill:#fff}
svg .axis-title{fill:var(--muted)}
svg .axis{stroke:#8a93a0;stroke-width:1}svg .grid{stroke:#e8ebef;stroke-width:1}
.legend{display:flex;flex-wrap:wrap;gap:4px 14px;margin:6px 0 0;font-size:.9rem;color:var(--muted)}
.legend i{display:inline-block;width:14px;height:10px;margin-right:5px;border-radius:2px}
.scroll{overflow-x:auto}
table{border-collapse:collapse;font-variant-numeric:tabular-nums}
th,td{border-bottom:1px solid var(--line);padding:4px 10px;text-align:right;white-space:nowrap}
th:first-child{text-align:left}
)";

}  // namespace

bool WriteLabReport(const LabResult& lab, const std::string& file, std::string& error) {
    std::ostringstream html;
    const nlohmann::ordered_json& c = lab.config;
    std::string tuning;
    const GameTuning::TuningValues defaults;
    for (const auto& [key, value] : c["tuning"].items())
        if (const GameTuning::TuningKey* k = GameTuning::FindTuningKey(key);
            k && GameTuning::TuningValue(defaults, *k) != value.get<double>())
            tuning += "; " + key + " " + Num(value.get<double>(), 3);
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         << "<title>Balance report: " << lab.players << " players</title><style>" << kStyle
         << "</style></head><body><main>\n<h1>Balance report</h1><p class=\"sub\">" << lab.players
         << " players &times; " << c["fights"].get<int>() << " fights, seed "
         << c["seed"].get<uint64_t>() << ", bot " << Escape(c["bot"].get<std::string>()) << ", ads "
         << Escape(c["ads"].get<std::string>()) << Escape(tuning)
         << (lab.runs.size() > 1 ? "; headline figures of " + Escape(lab.runs.front().label)
                                 : std::string())
         << "</p>\n"
         << HeadlineCards(lab);
    if (lab.runs.size() > 1) html << SweepTable(lab);
    const RunStats& first = lab.runs.front().stats;
    const std::string of = lab.runs.size() > 1 ? " (" + lab.runs.front().label + ")" : "";
    html << "<section class=\"charts\">\n"
         << WinRateChart(lab) << LengthChart(lab)
         << HeatMap(first, "player", "Hits dealt by the player" + of, "the player's striking part",
                    "the opponent's part struck")
         << HeatMap(first, "opponent", "Hits taken by the player" + of,
                    "the opponent's striking part", "the player's part struck")
         << CashChart(lab) << "</section>\n";
    for (const LabRun& r : lab.runs)
        html << LevelTable(r);
    html << "</main></body></html>\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << html.str();
    out.close();
    if (!out) {
        error = "--report: cannot write '" + file + "'";
        return false;
    }
    return true;
}
