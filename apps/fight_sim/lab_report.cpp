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
#include "content/game_scene/body_model.h"

namespace {

// Colours of the runs' lines, and lighter ones for their bars.
constexpr const char* kLine[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
// Matched to kLine by index, so both need the same number of entries: kColours is counted from
// kLine and limits the index into this one too.
constexpr const char* kBar[] = {"#aec7e8", "#ff9896", "#98df8a", "#c5b0d5", "#ffbb78", "#c49c94"};
// Runs pick their colour as r % kColours; with six colours the seventh run repeats the first
// one's.
constexpr size_t kColours = std::size(kLine);

// The plot area inside a chart's 600 x 360 viewBox. Its text is 22 units high (the axis
// titles' glyphs reach 0.8 of that above their baseline), so that a chart shrunk to a phone's
// 360 pixels still writes its numbers at some 13 pixels.
constexpr double kWidth = 600, kHeight = 360;
// The margins leave a plot area 410 units wide (92 to 502) and 280 high (20 to 300). The right
// margin holds the second axis in the two charts that have one and stays blank in the others, so
// that a level or a fight has the same place across charts.
constexpr double kLeft = 92, kRight = 98, kTop = 20, kBottom = 60;
// The same 22 as the svg font-size in kStyle. Label and title offsets are computed from it, so the
// two have to change together.
constexpr double kFont = 22;
// A level with fewer fights than this has a rate too loose to read as a peak or a trough: it
// is drawn faint, with its count.
constexpr int kFewFights = 30;

// Makes text fit for element content and for attributes in double quotes; a single quote passes
// through, so an attribute with escaped text has to be written with double ones. Text escaped
// twice would show its entities to the reader, so each string is escaped once, where it enters the
// markup.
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

// Fixed decimals and no exponent, for SVG coordinates and for the page's figures alike: Num(12.34)
// gives 12.3 and Num(12.34, 0) gives 12. Anything beyond 31 characters is cut off by the buffer's
// size.
std::string Num(double v, int decimals = 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// Gives an unlabelled run a name for legends and hover texts, where an empty one would leave a
// bare colon; the section headings leave the label out instead.
std::string RunName(const LabRun& run) {
    return run.label.empty() ? "this run" : run.label;
}

// A "nice" upper bound for an axis and its step.
double NiceStep(double max, int ticks) {
    // An axis with nothing on it still gets a step of 1, and log10 below is kept away from zero.
    if (max <= 0) return 1;
    const double raw = max / ticks;
    // p is the power of ten at or below the raw step, so raw / p lies between 1 and 10, and the
    // first multiplier that reaches it gives the smallest fitting step. With 5 ticks a maximum of
    // 100 gives raw 20, p 10 and a step of 20; a maximum of 37 gives raw 7.4, p 1 and a step of
    // 10.
    const double p = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    // A way out for rounding in log10 or pow that leaves raw a shade above 10 * p.
    return 10 * p;
}

// Range, tick distance and number format of one vertical axis. The top is a whole number of steps
// and at least one, so the last tick sits on the plot's upper edge and Chart::Y has no zero to
// divide by.
struct Axis {
    double max = 1;
    double step = 1;
    std::string unit;
    int decimals = 0;
    static Axis For(double maxValue, std::string unit, int decimals = 0) {
        Axis a;
        a.step = NiceStep(maxValue, 5);
        // Rounds the top up to a full step: 37 with a step of 10 ends at 40. The small subtraction
        // keeps a value that is already on a step from gaining another through rounding, so 100
        // with a step of 20 ends at 100. For a maximum of 0 the ceiling is 0 and std::max leaves
        // one step.
        a.max = std::max(a.step, std::ceil(maxValue / a.step - 1e-9) * a.step);
        a.unit = std::move(unit);
        a.decimals = decimals;
        return a;
    }
};

// One chart's SVG: a plot area with a left axis, an optional right one and x labels.
class Chart {
public:
    // The drawing calls append to body_ in the order they are made, and SVG paints later elements
    // over earlier ones. So the charts draw their axes first, then bars or bands, then the lines
    // that have to stay visible on top, and call Html at the end.
    Chart(std::string id, std::string title) : id_(std::move(id)), title_(std::move(title)) {}

    // Centre of slot i when the plot's width is split into `count` equal slots: with 10 slots of
    // 41 units, slot 0 is centred at 92 + 20.5 = 112.5. i counts from 0, and a count of 0 is taken
    // as 1 so that an empty chart does not divide by zero.
    double X(double i, double count) const {
        return kLeft + (i + 0.5) * (kWidth - kLeft - kRight) / std::max(1.0, count);
    }
    double XLinear(double v, double min, double max) const {
        return kLeft + (max > min ? (v - min) / (max - min) : 0.5) * (kWidth - kLeft - kRight);
    }
    // SVG's y grows downwards, so 0 lands on the bottom edge at 300 and the axis maximum on the
    // top edge at 20. On an axis to 100, a value of 75 gives 300 - 0.75 * 280 = 90. Values off the
    // axis are held at its edge instead of being drawn outside the plot.
    static double Y(double v, const Axis& a) {
        return kHeight - kBottom - std::clamp(v / a.max, 0.0, 1.0) * (kHeight - kTop - kBottom);
    }

    void LeftAxis(const Axis& a, const std::string& label) { Ticks(a, label, true); }
    void RightAxis(const Axis& a, const std::string& label) { Ticks(a, label, false); }
    void XLabels(const std::vector<std::string>& labels, const std::string& label) {
        // A twelfth of the label count, rounded up, so at most 12 are written: 12 labels are all
        // shown, 13 show every second one and 30 every third. X still gets the full count, which
        // keeps a label under its own point when its neighbours are left out.
        const size_t every = std::max<size_t>(1, (labels.size() + 11) / 12);
        for (size_t i = 0; i < labels.size(); i += every)
            body_ << "<text x=\"" << Num(X(i, labels.size())) << "\" y=\""
                  << Num(kHeight - kBottom + kFont + 2) << "\" text-anchor=\"middle\">"
                  << Escape(labels[i]) << "</text>";
        XTitle(label);
    }
    // Centred on the plot area, at x = 297, and not on the viewBox, whose middle is 300 because
    // the side margins differ.
    void XTitle(const std::string& label) {
        body_ << "<text x=\"" << Num((kLeft + kWidth - kRight) / 2) << "\" y=\"" << Num(kHeight - 8)
              << "\" text-anchor=\"middle\" class=\"axis-title\">" << Escape(label) << "</text>";
    }
    // x is the bar's centre and y its top edge, both already in SVG units; the bar reaches down to
    // the axis. The height is held at 0 or more because a negative one is an error in SVG. The
    // title child is the text a browser shows on hover.
    void Bar(double x, double width, double y, const char* colour, const std::string& tip) {
        const double base = kHeight - kBottom;
        body_ << "<rect x=\"" << Num(x - width / 2) << "\" y=\"" << Num(y) << "\" width=\""
              << Num(width) << "\" height=\"" << Num(std::max(0.0, base - y)) << "\" fill=\""
              << colour << "\"><title>" << Escape(tip) << "</title></rect>";
    }
    // Joins the points in the order given, so callers collect them from left to right. A run
    // without points draws nothing.
    void Line(const std::vector<std::pair<double, double>>& points, const char* colour, bool dashed,
              const std::string& tip) {
        if (points.empty()) return;
        body_ << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"3\""
              << (dashed ? " stroke-dasharray=\"8 5\"" : "") << " points=\"";
        for (const auto& [x, y] : points)
            body_ << Num(x) << ',' << Num(y) << ' ';
        body_ << "\"><title>" << Escape(tip) << "</title></polyline>";
        // Dots mark the points of a line of up to 40; on a longer one they would run together. For
        // a single point the dot is all there is to see, since a polyline needs two points to show
        // a stroke.
        if (points.size() <= 40)
            for (const auto& [x, y] : points)
                body_ << "<circle cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" r=\"4\" fill=\""
                      << colour << "\"/>";
    }
    void Raw(const std::string& svg) { body_ << svg; }
    /// A point with its 95 % interval as a whisker; faint (with its count written above) when
    /// it stands on few fights.
    void Point(double x, double y, double yLow, double yHigh, const char* colour, bool faint,
               const std::string& count, const std::string& tip) {
        // The group's opacity fades whisker and dot together, and its one title serves both as
        // hover text.
        const char* opacity = faint ? "0.3" : "1";
        body_ << "<g opacity=\"" << opacity << "\"><title>" << Escape(tip) << "</title>"
              << "<line x1=\"" << Num(x) << "\" y1=\"" << Num(yLow) << "\" x2=\"" << Num(x)
              << "\" y2=\"" << Num(yHigh) << "\" stroke=\"" << colour << "\" stroke-width=\"2\"/>"
              << "<circle cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" r=\"5\" fill=\"" << colour
              << "\"/></g>";
        // yHigh is the interval's upper end and so the smaller y. The count is written 6 units
        // above it, but no higher than y = 34, so that it stays inside the plot when the interval
        // touches the top: for a yHigh of 20 it stands at 34, not at 14.
        if (faint)
            body_ << "<text x=\"" << Num(x) << "\" y=\"" << Num(std::max(kTop + 14, yHigh - 6))
                  << "\" text-anchor=\"middle\" class=\"small muted\">" << Escape(count)
                  << "</text>";
    }
    /// A band between two lines, as the spread of the players.
    void Band(const std::vector<std::pair<double, double>>& upper,
              const std::vector<std::pair<double, double>>& lower, const char* colour,
              const std::string& tip) {
        if (upper.empty()) return;
        body_ << "<polygon fill=\"" << colour << "\" fill-opacity=\"0.18\" points=\"";
        for (const auto& [x, y] : upper)
            body_ << Num(x) << ',' << Num(y) << ' ';
        // The lower edge is walked backwards, so the outline runs out along the top and home along
        // the bottom. In forward order the polygon would cross itself and fill two triangles
        // instead of a band.
        for (auto it = lower.rbegin(); it != lower.rend(); ++it)
            body_ << Num(it->first) << ',' << Num(it->second) << ' ';
        body_ << "\"><title>" << Escape(tip) << "</title></polygon>";
    }
    void Legend(std::vector<std::pair<std::string, std::string>> entries) { legend_ = entries; }

    // body_ goes in as it stands, its texts having been escaped when they were added; escaping it
    // here would break the markup. The id and the legend's colours are constants of this code and
    // need no escaping. A chart without legend entries gets no legend paragraph.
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
    // Draws one vertical axis with its numbers and its title, on either side of the plot. The left
    // axis alone draws grid lines: a right axis with other steps would lay a second grid between
    // them.
    void Ticks(const Axis& a, const std::string& label, bool left) {
        const double x = left ? kLeft : kWidth - kRight;
        body_ << "<line x1=\"" << Num(x) << "\" y1=\"" << Num(kTop) << "\" x2=\"" << Num(x)
              << "\" y2=\"" << Num(kHeight - kBottom) << "\" class=\"axis\"/>";
        // The small allowance keeps the top tick when adding the step again and again lands a hair
        // above the maximum.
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
        const double cx = left ? 0.8 * kFont + 2 : kWidth - 0.25 * kFont - 2;
        // The middle of the plot's height, (20 + 300) / 2 = 160. In the transform below, translate
        // moves the origin to this spot first and rotate then turns the text about it; the other
        // way round the title would swing out of the chart.
        const double cy = (kTop + kHeight - kBottom) / 2;
        body_ << "<text transform=\"translate(" << Num(cx) << ',' << Num(cy)
              << ") rotate(-90)\" text-anchor=\"middle\" class=\"axis-title\">" << Escape(label)
              << "</text>";
    }

    std::string id_, title_;
    std::ostringstream body_;
    std::vector<std::pair<std::string, std::string>> legend_;
};

// The levels of all runs together, ascending and without repeats. The charts take their slots from
// this list and not from a single run, so a level has the same x for each run even where one of
// them did not get that far.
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

// Null when the run has no entry for the level. The charts then skip the slot, which leaves a gap
// among the bars and lets a line run straight across. The pointer leads into `s` and is good as
// long as its levels are not changed.
const LevelStats* LevelOf(const RunStats& s, int level) {
    for (const LevelStats& l : s.levels)
        if (l.level == level) return &l;
    return nullptr;
}

// `share` is a fraction of 1: 0.253 gives "25.3 %", or "25 %" with 0 decimals.
std::string Pct(double share, int decimals = 1) {
    return Num(100 * share, decimals) + " %";
}
// One percent sign for three figures: 0.5 within 0.42 to 0.58 reads "50.0 % (42.0 to 58.0)".
std::string PctWithin(double share, const Interval& i) {
    return Pct(share) + " (" + Num(100 * i.low) + " to " + Num(100 * i.high) + ")";
}

// Win rate per level, each with its 95 % interval; the few-fight levels faint, with their
// counts, so a level that two players reached does not read as a peak.
std::string WinRateChart(const LabResult& lab) {
    Chart c("win-rate-by-level", "Win rate by level, 95 % intervals; faint: fewer than " +
                                     std::to_string(kFewFights) + " fights");
    const std::vector<int> levels = AllLevels(lab);
    // This axis runs from 0 to 100 in steps of 20, so rates and interval ends are multiplied by
    // 100 before they go to Y; a bare fraction would lie flat on the bottom edge.
    const Axis rate = Axis::For(100, " %");
    c.LeftAxis(rate, "win rate");
    const double slot = (kWidth - kLeft - kRight) / std::max<size_t>(1, levels.size());
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        const RunStats& s = lab.runs[r].stats;
        // Several runs are spread over half a slot so that their whiskers do not cover each other.
        // With 10 levels a slot is 41 units, and two runs stand 5.125 to the left and right of its
        // centre; a single run stays on it.
        const double shift =
            lab.runs.size() > 1 ? slot * 0.5 * ((r + 0.5) / lab.runs.size() - 0.5) : 0;
        std::vector<std::pair<double, double>> points;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelStats* l = LevelOf(s, levels[i]);
            if (!l) continue;
            const double x = c.X(i, levels.size()) + shift;
            const double y = Chart::Y(100 * l->winRate, rate);
            // A level of 30 fights or more joins the line. Below that its point is still drawn,
            // but the line passes it by, so a rate resting on few fights cannot bend the curve.
            if (l->fights >= kFewFights) points.emplace_back(x, y);
            c.Point(x, y, Chart::Y(100 * l->winRateInterval.low, rate),
                    Chart::Y(100 * l->winRateInterval.high, rate), kLine[r % kColours],
                    l->fights < kFewFights, std::to_string(l->fights),
                    RunName(lab.runs[r]) + ", level " + std::to_string(l->level) + ": " +
                        PctWithin(l->winRate, l->winRateInterval) + " of " +
                        std::to_string(l->fights) + " fights");
        }
        c.Line(points, kLine[r % kColours], false, RunName(lab.runs[r]) + ": win rate");
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]) + ": win rate");
    }
    LevelLabels(c, levels);
    c.Legend(legend);
    return c.Html();
}

// Players on each level, split into those who went on and those whose fights ran out there:
// the fall at the top levels is where the run ends, not where players give up.
std::string ProgressChart(const LabResult& lab) {
    Chart c("players-by-level",
            "Players reaching each level: went on, or ran out of fights there (pale)");
    const std::vector<int> levels = AllLevels(lab);
    // Both maxima start at 1, so the axes have a range even when the runs hold no levels.
    int maxPlayers = 1;
    double maxFights = 1;
    for (const LabRun& r : lab.runs)
        for (const LevelStats& l : r.stats.levels) {
            maxPlayers = std::max(maxPlayers, l.players);
            // The 90th percentile alone sets this axis, as it is no smaller than the median drawn
            // against the same one.
            maxFights = std::max(maxFights, l.fightsToReachP90);
        }
    const Axis players = Axis::For(maxPlayers, "");
    const Axis fights = Axis::For(maxFights, "");
    c.LeftAxis(players, "players");
    c.RightAxis(fights, "fights to reach (lines)");
    const double slot = (kWidth - kLeft - kRight) / std::max<size_t>(1, levels.size());
    // The bars of all runs share 80 % of a slot, the rest being the gap to the next level. With a
    // slot of 41 units and two runs, each bar is 16.4 wide and centred 8.2 to the left or right of
    // x.
    const double width = slot * 0.8 / lab.runs.size();
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        const RunStats& s = lab.runs[r].stats;
        std::vector<std::pair<double, double>> median, p90;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelStats* l = LevelOf(s, levels[i]);
            if (!l) continue;
            const double x = c.X(i, levels.size());
            const double bx = x - slot * 0.4 + width * (r + 0.5);
            const std::string at = RunName(lab.runs[r]) + ", level " + std::to_string(l->level);
            // A pale bar for all who reached the level, then a dark one over its lower part for
            // those who went on; the pale top left showing is those who ran out. With 50 players
            // of whom 12 ran out, the pale bar reaches 50 and the dark one 38. Drawn in the other
            // order, the pale bar would hide the dark one.
            c.Bar(bx, width, Chart::Y(l->players, players), kBar[r % kColours],
                  at + ": " + std::to_string(l->players) + " players, " +
                      std::to_string(l->ranOut) + " of them ran out of fights here");
            c.Bar(bx, width, Chart::Y(l->players - l->ranOut, players), kLine[r % kColours],
                  at + ": " + std::to_string(l->players - l->ranOut) + " went on");
            // These two belong to the right axis and sit at the slot's centre whatever the run.
            // They are grey for every run, so the hover text, not the colour, tells whose line it
            // is.
            median.emplace_back(x, Chart::Y(l->fightsToReachMedian, fights));
            p90.emplace_back(x, Chart::Y(l->fightsToReachP90, fights));
        }
        c.Line(median, "#333333", false, RunName(lab.runs[r]) + ": median fights to reach");
        c.Line(p90, "#333333", true, RunName(lab.runs[r]) + ": 90th percentile");
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]) + ": went on");
        legend.emplace_back(kBar[r % kColours], RunName(lab.runs[r]) + ": ran out there");
    }
    legend.emplace_back("#333333", "fights to reach, median (dashed: 90th percentile)");
    LevelLabels(c, levels);
    c.Legend(legend);
    return c.Html();
}

// Where the players stand after each fight: the level of their n-th fight.
std::string LevelOverFightsChart(const LabResult& lab) {
    Chart c("level-over-fights",
            "Level of each fight: median, and the middle 80 % of players (p10 to p90)");
    double maxLevel = 1;
    size_t fights = 0;
    for (const LabRun& r : lab.runs) {
        // The x axis is as long as the longest run; a run with fewer fights stops short of the
        // right edge, and its points still line up with the others' by fight number.
        fights = std::max(fights, r.stats.overFights.size());
        for (const FightIndexStats& f : r.stats.overFights)
            maxLevel = std::max(maxLevel, f.p90Level);
    }
    // The axis reaches the highest 90th percentile, so neither the band nor the median has to be
    // held at its edge.
    const Axis level = Axis::For(maxLevel, "");
    c.LeftAxis(level, "level");
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        std::vector<std::pair<double, double>> median, low, high;
        for (const FightIndexStats& f : lab.runs[r].stats.overFights) {
            // Fights are numbered from 1 and slots from 0, hence the subtraction, which puts the
            // first fight into the first slot, above its label "1".
            const double x = c.X(f.fight - 1, fights);
            median.emplace_back(x, Chart::Y(f.medianLevel, level));
            low.emplace_back(x, Chart::Y(f.p10Level, level));
            high.emplace_back(x, Chart::Y(f.p90Level, level));
        }
        // The band goes in before the median, so that the line lies on top of it. Its upper edge
        // is the 90th percentile.
        c.Band(high, low, kLine[r % kColours], RunName(lab.runs[r]) + ": level, p10 to p90");
        c.Line(median, kLine[r % kColours], false, RunName(lab.runs[r]) + ": median level");
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]));
    }
    std::vector<std::string> labels;
    for (size_t i = 0; i < fights; ++i)
        labels.push_back(std::to_string(i + 1));
    c.XLabels(labels, "fight");
    c.Legend(legend);
    return c.Html();
}

// Draws the typical fight length per level, with one time scale for all runs. The medians have no
// interval here, so a level with enough fights is marked by the line and its dots alone, and the
// whisker points are kept for the thin ones.
std::string LengthChart(const LabResult& lab) {
    Chart c("fight-length-by-level",
            "Median fight length by level (simulated seconds); faint: few fights");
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
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelStats* l = LevelOf(lab.runs[r].stats, levels[i]);
            if (!l) continue;
            const double x = c.X(i, levels.size()), y = Chart::Y(l->medianSeconds, seconds);
            // A level goes one way or the other: with enough fights it joins the line, with few it
            // becomes a faint point bearing its count. The three equal y values give that point a
            // whisker of no length.
            if (l->fights >= kFewFights)
                points.emplace_back(x, y);
            else
                c.Point(x, y, y, y, kLine[r % kColours], true, std::to_string(l->fights),
                        RunName(lab.runs[r]) + ", level " + std::to_string(l->level) + ": " +
                            Num(l->medianSeconds) + " s over " + std::to_string(l->fights) +
                            " fights");
        }
        c.Line(points, kLine[r % kColours], false, RunName(lab.runs[r]));
        legend.emplace_back(kLine[r % kColours], RunName(lab.runs[r]));
    }
    LevelLabels(c, levels);
    c.Legend(legend);
    return c.Html();
}

std::string CashChart(const LabResult& lab) {
    Chart c("cash-over-fights",
            "Cash after each fight: mean, and the middle 80 % of players (p10 to p90)");
    double maxCash = 1, maxPoses = 1;
    size_t fights = 0;
    for (const LabRun& r : lab.runs) {
        fights = std::max(fights, r.stats.overFights.size());
        for (const FightIndexStats& f : r.stats.overFights) {
            // The mean takes part beside the 90th percentile because a few rich players can lift
            // it higher: 19 players with 0 and one with 1000 have a mean of 50, while their 90th
            // percentile is 0.
            maxCash = std::max({maxCash, f.meanCash, f.p90Cash});
            maxPoses = std::max(maxPoses, f.meanPoses);
        }
    }
    const Axis cash = Axis::For(maxCash, "");
    // This axis goes to 6 at least, in steps of 2, so that one or two poses do not fill the whole
    // height.
    const Axis poses = Axis::For(std::max(6.0, maxPoses), "");
    c.LeftAxis(cash, "cash");
    c.RightAxis(poses, "poses owned (dashed)");
    std::vector<std::pair<std::string, std::string>> legend;
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        std::vector<std::pair<double, double>> cashPoints, posePoints, low, high;
        for (const FightIndexStats& f : lab.runs[r].stats.overFights) {
            const double x = c.X(f.fight - 1, fights);
            cashPoints.emplace_back(x, Chart::Y(f.meanCash, cash));
            posePoints.emplace_back(x, Chart::Y(f.meanPoses, poses));
            low.emplace_back(x, Chart::Y(f.p10Cash, cash));
            high.emplace_back(x, Chart::Y(f.p90Cash, cash));
        }
        c.Band(high, low, kLine[r % kColours], RunName(lab.runs[r]) + ": cash, p10 to p90");
        c.Line(cashPoints, kLine[r % kColours], false, RunName(lab.runs[r]) + ": mean cash");
        // The poses share their run's colour with the cash but are read off the right axis; the
        // dashes tell the two lines apart.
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

// The body's parts in reading order (head to feet), those of the matrices' rows and columns
// both; colliders the body does not name come last.
std::vector<std::string> PartOrder(const std::set<std::string>& parts) {
    std::vector<std::string> out(parts.begin(), parts.end());
    auto rank = [](const std::string& collider) {
        // A collider ranks by its part's position in BodyPartOrder(). One leading digit is cut off
        // before the search, so a name such as "1X" is looked up as "X". A name that is not found
        // gets order.size(), one past the last real position, and so lands behind the known parts.
        const std::vector<std::string>& order = BodyPartOrder();
        const bool root = collider == "Player" || collider == "IICharacter";
        const std::string part =
            root ? std::string()
                 : (!collider.empty() && collider[0] >= '0' && collider[0] <= '9'
                        ? collider.substr(1)
                        : collider);
        const auto it = std::find(order.begin(), order.end(), part);
        return it == order.end() ? order.size() : static_cast<size_t>(it - order.begin());
    };
    // Equal ranks fall back to the collider's name, so parts that differ in their digit alone, and
    // those the body does not name, come in a fixed order as well.
    std::stable_sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return out;
}

// White to deep blue.
std::string Heat(double share) {
    // Each channel moves in a straight line between its two ends: a share of 0 gives #f4f8fc, 1
    // gives #08306b and 0.5 gives #7e94b4. The clamp keeps a channel within two hex digits.
    const double t = std::clamp(share, 0.0, 1.0);
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", mix(0xf4, 0x08), mix(0xf8, 0x30),
                  mix(0xfc, 0x6b));
    return buffer;
}

// "left fist" with its collider's name on hover.
std::string PartCell(const char* tag, const std::string& collider) {
    return std::string("<") + tag + " title=\"" + Escape(collider) + "\">" +
           Escape(BodyPartLabel(collider)) + "</" + tag + ">";
}

// One side's hits as a table: striking part by struck part, counted as hits and as hit points
// lost, both with the same rows and columns; a cell's shade is its share of the largest.
std::string HitTables(const RunStats& s, const std::string& side, const std::string& title,
                      const std::string& id) {
    // Used for a side that has no entry in a map. `find` hands out references, so this has to be a
    // local of the whole function: one made inside the lambda would be gone while `hits` or
    // `damage` still pointed at it.
    const HitMatrix empty;
    auto find = [&](const std::map<std::string, HitMatrix>& m) -> const HitMatrix& {
        const auto it = m.find(side);
        return it == m.end() ? empty : it->second;
    };
    const HitMatrix& hits = find(s.strikes);
    const HitMatrix& damage = find(s.damage);
    std::set<std::string> partSet;
    for (const HitMatrix* m : {&hits, &damage})
        for (const auto& [striking, row] : *m) {
            partSet.insert(striking);
            for (const auto& [struck, n] : row)
                partSet.insert(struck);
        }
    // Rows and columns are taken from the hits and serve both tables, so a cell in the same place
    // means the same pair of parts in each.
    std::set<std::string> rowSet, columnSet;
    for (const auto& [striking, row] : hits) {
        rowSet.insert(striking);
        for (const auto& [struck, n] : row)
            columnSet.insert(struck);
    }
    const std::vector<std::string> rows = PartOrder(rowSet), columns = PartOrder(columnSet);
    std::string out = "<figure class=\"matrix\"" +
                      (id.empty() ? std::string() : " id=\"" + id + "\"") + "><figcaption>" +
                      Escape(title) + "</figcaption>";
    for (const auto& [m, what] :
         {std::pair<const HitMatrix*, const char*>{&hits, "hits"}, {&damage, "hit points lost"}}) {
        // Starting at 1 keeps a table without hits from dividing by zero when its cells are
        // shaded.
        int max = 1, total = 0;
        for (const auto& [striking, row] : *m)
            for (const auto& [struck, n] : row) {
                max = std::max(max, n);
                total += n;
            }
        out += "<p class=\"note\">" + std::string(what) + ": " + std::to_string(total) +
               " in all; rows strike, columns are struck</p><div class=\"scroll\"><table "
               "class=\"heat\"><tr><th>" +
               std::string(what) + "</th>";
        for (const std::string& c : columns)
            out += PartCell("th", c);
        out += "</tr>";
        for (const std::string& r : rows) {
            out += "<tr>" + PartCell("th", r);
            const auto row = m->find(r);
            for (const std::string& c : columns) {
                int n = 0;
                // A pair that is not in the matrix counts as 0. Its cell is left blank, so the eye
                // finds the real hits, while the hover text still gives the 0.
                if (row != m->end())
                    if (const auto v = row->second.find(c); v != row->second.end()) n = v->second;
                // The square root lifts small counts, which a straight share would leave almost
                // white: against a largest of 100, a cell of 1 gets 0.1 and one of 25 gets 0.5.
                // From 31 on the share passes 0.55, and the figure turns white to stay readable on
                // the dark blue.
                const double share = std::sqrt(static_cast<double>(n) / max);
                out += "<td style=\"background:" + Heat(share) +
                       (share > 0.55 ? ";color:#fff" : "") + "\" title=\"" +
                       Escape(r + " on " + c + ": " + std::to_string(n)) + "\">" +
                       (n ? std::to_string(n) : "") + "</td>";
            }
            out += "</tr>";
        }
        out += "</table></div>";
    }
    out += "</figure>\n";
    return out;
}

// The three texts are escaped here, so callers pass them plain. An empty detail leaves the small
// line out altogether.
std::string Card(const std::string& value, const std::string& label,
                 const std::string& detail = {}) {
    return "<div class=\"card\"><b>" + Escape(value) + "</b><span>" + Escape(label) + "</span>" +
           (detail.empty() ? std::string() : "<small>" + Escape(detail) + "</small>") + "</div>";
}

std::string HeadlineCards(const RunStats& s) {
    const EconomyStats& e = s.economy;
    std::string out = "<section class=\"cards\">";
    out += Card(std::to_string(s.players), "players", std::to_string(s.fights) + " fights");
    out += Card(
        Pct(s.winRate), "win rate",
        "95 %: " + Num(100 * s.winRateInterval.low) + " to " + Num(100 * s.winRateInterval.high));
    out += Card(Pct(s.firstFightWinRate), "first-fight win rate",
                "95 %: " + Num(100 * s.firstFightWinRateInterval.low) + " to " +
                    Num(100 * s.firstFightWinRateInterval.high));
    out += Card(Num(s.medianSeconds) + " s", "median fight",
                Num(s.exchangesPerFight, 2) + " exchanges a fight");
    out += Card(Num(s.meanFinalLevel, 1), "mean final level",
                "highest " + std::to_string(s.maxFinalLevel));
    // The detail adds up the three incomes (win, end screen, double coins) and does not take off
    // what was spent, so times the fights it comes to more than the final cash of a player who
    // bought poses.
    out += Card(Num(s.meanFinalCash, 0), "mean final cash",
                Num(e.winPerFight + e.endScreenPerFight + e.x2PerFight, 1) + " earned a fight");
    out += Card(Num(e.interstitialsPerPlayer, 1), "interstitials a player",
                Num(e.adMinutesPerPlayer, 1) + " min of ads");
    out += Card(Pct(e.shareWithFiveLossesInARow, 0), "lose 5 or more in a row",
                "longest streak " + std::to_string(e.longestLossStreak));
    out += "</section>\n";
    return out;
}

// Cash by source and sink, poses, ads and streaks: numbers a designer reads off.
std::string EconomyTable(const LabRun& run) {
    const RunStats& s = run.stats;
    const EconomyStats& e = s.economy;
    std::string out = "<section><h2>Economy and ads" +
                      (run.label.empty() ? std::string() : ", " + Escape(run.label)) +
                      "</h2><div class=\"scroll\"><table><tr><th>cash a fight</th><th>win</th>"
                      "<th>end screen</th><th>double coins</th><th>spent on poses</th></tr><tr>"
                      "<th>mean over all fights</th><td>" +
                      Num(e.winPerFight) + "</td><td>" + Num(e.endScreenPerFight) + "</td><td>" +
                      Num(e.x2PerFight) + "</td><td>" + Num(e.spentPerFight) +
                      "</td></tr></table></div>";
    out +=
        "<div class=\"scroll\"><table><tr><th>pose</th><th>bought by</th><th>before fight "
        "(median)</th><th>p90</th><th>spent a player</th></tr>";
    // Poses go by their index, from 0. The buyers' share is out of all players, at least 1 of them
    // so that an empty run does not divide by zero: 12 buyers among 48 players give 25 %. Without
    // a buyer there is no fight to speak of, and median and p90 show a dash.
    for (size_t k = 0; k < e.poses.size(); ++k) {
        const EconomyStats::Pose& p = e.poses[k];
        out += "<tr><th>pose " + std::to_string(k) + "</th><td>" +
               Pct(static_cast<double>(p.buyers) / std::max(1, s.players), 0) + "</td><td>" +
               (p.buyers ? Num(p.fightMedian, 0) : "-") + "</td><td>" +
               (p.buyers ? Num(p.fightP90, 0) : "-") + "</td><td>" + Num(p.spentPerPlayer, 0) +
               "</td></tr>";
    }
    // The two rows differ in scale: figures for a fight have two decimals and ad time in seconds,
    // those for a player one decimal and ad time in minutes.
    out +=
        "</table></div><div class=\"scroll\"><table><tr><th>ads</th><th>interstitials</th>"
        "<th>rewarded</th><th>banners</th><th>time</th></tr><tr><th>a fight</th><td>" +
        Num(e.interstitialsPerFight, 2) + "</td><td>" + Num(e.rewardedPerFight, 2) + "</td><td>" +
        Num(e.bannersPerFight, 2) + "</td><td>" + Num(e.adSecondsPerFight, 1) +
        " s</td></tr><tr><th>a player</th><td>" + Num(e.interstitialsPerPlayer, 1) + "</td><td>" +
        Num(e.rewardedPerPlayer, 1) + "</td><td>" + Num(e.bannersPerPlayer, 1) + "</td><td>" +
        Num(e.adMinutesPerPlayer, 1) + " min</td></tr></table></div>";
    out += "<p>Longest loss streak: median " + Num(e.longestLossStreakMedian, 0) + ", p90 " +
           Num(e.longestLossStreakP90, 0) + ", longest " + std::to_string(e.longestLossStreak) +
           "; " + Pct(e.shareWithFiveLossesInARow) +
           " of players lose 5 or more in a row. Banners count the banner's start at each "
           "level; ad time is full-screen ads.</p></section>\n";
    return out;
}

// printf writes the minus itself, so just the plus is added. Zero and NaN get no sign, neither
// being greater than 0.
std::string Signed(double v, int decimals) {
    return (v > 0 ? "+" : "") + Num(v, decimals);
}

// One column for each run, the first being the baseline that the difference rows measure the
// others against. `compared` decides the heading alone; a sweep and a comparison are laid out
// alike from there on.
std::string SweepTable(const LabResult& lab) {
    // The first run stands for all of them here. For a comparison RunCompare has seen to it that
    // either all runs hold player records or none does.
    const bool paired = !lab.runs.front().players.empty();
    std::string out = "<section><h2>" +
                      (lab.compared.empty() ? "Sweep of " + Escape(SweepTitle(lab.config))
                                            : std::string("Comparison: B against A")) +
                      "</h2><div class=\"scroll\"><table><tr><th></th>";
    for (const LabRun& r : lab.runs)
        out += "<th>" + Escape(r.label) + "</th>";
    out += "</tr>";
    // `value` takes a run's statistics and returns plain text, which is escaped here together with
    // the label. Rows land in `out` at once, so they stand on the page in the order of the calls
    // below.
    auto row = [&](const std::string& label, auto value) {
        out += "<tr><th>" + Escape(label) + "</th>";
        for (const LabRun& r : lab.runs)
            out += "<td>" + Escape(value(r.stats)) + "</td>";
        out += "</tr>";
    };
    row("win rate", [](const RunStats& s) { return PctWithin(s.winRate, s.winRateInterval); });
    row("first-fight win rate", [](const RunStats& s) {
        return PctWithin(s.firstFightWinRate, s.firstFightWinRateInterval);
    });
    row("median fight", [](const RunStats& s) { return Num(s.medianSeconds) + " s"; });
    row("exchanges per fight", [](const RunStats& s) { return Num(s.exchangesPerFight, 2); });
    row("mean final level", [](const RunStats& s) { return Num(s.meanFinalLevel, 2); });
    row("mean final cash", [](const RunStats& s) { return Num(s.meanFinalCash, 0); });
    row("undecided", [](const RunStats& s) { return std::to_string(s.undecided); });
    // Against the first run, player by player.
    const char* figures[] = {"win rate", "final level", "final cash"};
    // f indexes the names above and the result of RunDifferences alike, so the two have to keep
    // the same order.
    for (size_t f = 0; f < 3; ++f) {
        out += "<tr class=\"diff\"><th>" + std::string(figures[f]) +
               (paired ? ", paired difference" : ", difference") + "</th><td>baseline</td>";
        for (size_t r = 1; r < lab.runs.size(); ++r) {
            const LabRun& base = lab.runs.front();
            const PairedDifference d =
                RunDifferences(base.stats, base.players, lab.runs[r].stats, lab.runs[r].players)[f];
            // Win rates are fractions shown in points, so the difference and both ends of its
            // interval are multiplied by 100: 0.031 reads "+3.1 pts". Levels are given with two
            // decimals and cash with none.
            const double k = f == 0 ? 100 : 1;
            const int digits = f == 0 ? 1 : f == 1 ? 2 : 0;
            // Bold takes an interval that lies wholly on one side of 0: +0.4 to +5.8 counts, -0.3
            // to +2.1 does not. Comparisons with NaN are false, so an unknown interval is not
            // marked.
            const bool clear = d.interval.low > 0 || d.interval.high < 0;
            const std::string within = std::isnan(d.interval.low)
                                           ? std::string(" (interval unknown)")
                                           : " (" + Signed(k * d.interval.low, digits) + " to " +
                                                 Signed(k * d.interval.high, digits) + ")";
            out += std::string("<td") + (clear ? " class=\"clear\"" : "") + ">" +
                   Signed(k * d.difference, digits) + (f == 0 ? " pts" : "") + within + "</td>";
        }
        out += "</tr>";
    }
    out += std::string("</table></div><p class=\"note\">") +
           (paired ? "Differences are paired: the same players play every run, so each player's "
                     "luck cancels; in bold where the 95 % interval leaves out 0."
                   : "The runs' summaries hold no player records: the win rate's difference has "
                     "Newcombe's interval of two independent samples, the means' Welch's "
                     "(unknown for a summary written before it kept the means' spread); in bold "
                     "where the interval leaves out 0.") +
           "</p></section>\n";
    return out;
}

// Rows: fights played; columns: the level; each cell the share of the players past that
// level by then, shaded by it. The table scrolls in its card with the fights' column held.
std::string PastLevelTableHtml(const LabRun& run) {
    const PastLevelTable& t = run.stats.pastLevel;
    // Without rows or columns the whole section is left out, heading and note included.
    if (t.afterFights.empty() || t.levels.empty()) return "";
    std::string out =
        "<section><h2>Players past level N after F fights" +
        (run.label.empty() ? std::string() : ", " + Escape(run.label)) +
        "</h2><div class=\"scroll\"><table class=\"heat\"><tr><th>F &darr; N &rarr;</th>";
    for (int n : t.levels)
        out += "<th>" + std::to_string(n) + "</th>";
    out += "</tr>";
    // `share` is indexed by both loops, so it needs a row for each entry of `afterFights` and a
    // column for each level.
    for (size_t r = 0; r < t.afterFights.size(); ++r) {
        out += "<tr><th>" + std::to_string(t.afterFights[r]) + "</th>";
        for (size_t c = 0; c < t.levels.size(); ++c) {
            const double v = t.share[r][c];
            // The opacity runs from 0.05 to 0.55, so a share of 0 still has a tint and the dark
            // figures stay readable on a share of 1; a share of 0.5 gives 0.30.
            out += "<td style=\"background:rgba(46,125,50," + Num(0.05 + 0.5 * v, 2) + ")\">" +
                   Pct(v, 0) + "</td>";
        }
        out += "</tr>";
    }
    out +=
        "</table></div><p class=\"note\">Rows: F fights played; columns: level N. Each cell: "
        "the share of all players whose level is above N after F fights (a player whose fights "
        "ended earlier counts at the level it "
        "stopped on). The last row is where the run left them.</p></section>\n";
    return out;
}

// One row a level, in the order the statistics hold them. Levels under kFewFights get the muted
// "few" class, the same limit below which the charts draw a faint point.
std::string LevelTable(const LabRun& run) {
    std::string out =
        "<section><h2>Levels" + (run.label.empty() ? std::string() : ", " + Escape(run.label)) +
        "</h2><div class=\"scroll\"><table><tr><th>level</th><th>players</th><th>fights</th>"
        "<th>win rate</th><th>95 % interval</th><th>median fight</th><th>exchanges</th>"
        "<th>fights to reach</th><th>p90</th><th>minutes to reach</th><th>p90</th>"
        "<th>ran out here</th><th>past it</th></tr>";
    for (const LevelStats& l : run.stats.levels)
        out += std::string("<tr") + (l.fights < kFewFights ? " class=\"few\"" : "") + "><td>" +
               std::to_string(l.level) + "</td><td>" + std::to_string(l.players) + "</td><td>" +
               std::to_string(l.fights) + "</td><td>" + Pct(l.winRate) + "</td><td>" +
               Num(100 * l.winRateInterval.low) + " to " + Num(100 * l.winRateInterval.high) +
               "</td><td>" + Num(l.medianSeconds) + " s</td><td>" + Num(l.exchangesPerFight, 2) +
               "</td><td>" + Num(l.fightsToReachMedian, 0) + "</td><td>" +
               Num(l.fightsToReachP90, 0) + "</td><td>" + Num(l.minutesToReachMedian) +
               "</td><td>" + Num(l.minutesToReachP90) + "</td><td>" + std::to_string(l.ranOut) +
               "</td><td>" + Pct(l.sharePast, 0) + "</td></tr>";
    out += "</table></div>";
    std::string hardest;
    // The figure is losses over fights, 18 of 40 giving 45 %, so each level listed here must have
    // fights. A comma goes before each entry but the first, and an empty list makes the sentence
    // below say "none".
    for (const LevelStats& l : run.stats.hardest)
        hardest += (hardest.empty() ? "" : ", ") + std::string("level ") + std::to_string(l.level) +
                   " (" + Pct(static_cast<double>(l.losses) / l.fights, 0) + " of " +
                   std::to_string(l.fights) + " fights)";
    out += "<p>Highest loss rates, among levels of " + std::to_string(RunStats::kHardestMinFights) +
           " fights or more: " + (hardest.empty() ? std::string("none") : hardest) +
           ". Minutes count fight time and full-screen ads.</p>";
    out += "</section>\n";
    return out;
}

// The class names are those the functions above write, so a change on one side needs the other.
// The 22px of the svg text equals kFont, on which the label positions rest. Cells have a white
// background of their own because a row's leading th is sticky, and the cells scrolled beneath it
// would show through; the heat cells' inline colours override it.
constexpr const char* kStyle = R"(
:root{color-scheme:light;--ink:#1d2430;--muted:#5b6472;--line:#d9dee5}
*{box-sizing:border-box}
body{margin:0;font-family:system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;color:var(--ink);background:#fff;line-height:1.4}
main{max-width:1240px;margin:0 auto;padding:16px}
h1{font-size:1.6rem;margin:.2em 0}h2{font-size:1.2rem;margin:1.2em 0 .4em}
.sub{color:var(--muted);margin:.2em 0 1em}
.cards{display:grid;grid-template-columns:repeat(auto-fit,minmax(150px,1fr));gap:10px}
.card{border:1px solid var(--line);border-radius:10px;padding:10px 12px}
.card b{display:block;font-size:1.5rem}.card span{color:var(--muted);font-size:.9rem;display:block}
.card small{color:var(--muted);font-size:.8rem}
.charts{display:grid;grid-template-columns:repeat(auto-fit,minmax(min(100%,520px),1fr));gap:16px;margin-top:16px}
figure{margin:0;border:1px solid var(--line);border-radius:10px;padding:10px;min-width:0}
figcaption{font-weight:600;margin-bottom:6px}
svg{width:100%;height:auto;display:block;font-size:22px;fill:var(--ink)}
svg .small{font-size:18px}svg .muted{fill:var(--muted)}
svg .axis-title{fill:var(--muted)}
svg .axis{stroke:#8a93a0;stroke-width:1}svg .grid{stroke:#e8ebef;stroke-width:1}
.legend{display:flex;flex-wrap:wrap;gap:4px 14px;margin:6px 0 0;font-size:.9rem;color:var(--muted)}
.legend i{display:inline-block;width:14px;height:10px;margin-right:5px;border-radius:2px}
.note{color:var(--muted);font-size:.85rem;margin:.4em 0}
.scroll{overflow-x:auto;margin:.4em 0;max-width:100%}
table{border-collapse:separate;border-spacing:0;font-variant-numeric:tabular-nums;font-size:.95rem}
th,td{border-bottom:1px solid var(--line);padding:4px 10px;text-align:right;white-space:nowrap;background:#fff}
th:first-child{text-align:left;position:sticky;left:0;z-index:1;box-shadow:1px 0 0 var(--line);white-space:normal;min-width:6em;max-width:42vw}
tr.few td{color:var(--muted)}
tr.diff td.clear{font-weight:700}
table.heat td{min-width:2.6em;text-align:center}
table.heat th{font-weight:500;font-size:.85rem}
@media (max-width:600px){main{padding:8px}figure{padding:6px}.card b{font-size:1.3rem}}
)";

// One run's headline, its economy and its hit matrices: the whole of a plain run, and each
// variant's own part of a sweep.
// One run's hit matrices and economy: the whole of a plain run's lower half, and each
// variant's own part of a sweep (its headline cards first).
std::string RunSection(const LabRun& run, bool ofSweep, bool ids) {
    // Variants follow one another on the same page, so the matrix titles carry the run's label;
    // HitTables escapes it along with the rest of the title.
    const std::string of = ofSweep ? " (" + run.label + ")" : "";
    std::string out;
    if (ofSweep)
        out += "<h2 class=\"variant\">" + Escape(run.label) + "</h2>" + HeadlineCards(run.stats);
    // `ids` is true for one run of the page, since an element id may occur just once in a
    // document. For the others HitTables gets an empty id and writes no attribute.
    out += "<section class=\"charts\">\n" +
           HitTables(run.stats, "player", "Hits dealt by the player" + of,
                     ids ? "hit-matrix-player" : "") +
           HitTables(run.stats, "opponent", "Hits taken by the player" + of,
                     ids ? "hit-matrix-opponent" : "") +
           "</section>\n";
    out += EconomyTable(run);
    return out;
}

}  // namespace

// Puts the page together from the pieces above and writes it to `file`; false with `error` set
// when that fails. It needs at least one run, and a config that holds tuning, fights, seed, bot
// and ads: [] on a const JSON object does not add a missing key, so they have to be there.
bool WriteLabReport(const LabResult& lab, const std::string& file, std::string& error) {
    std::ostringstream html;
    const nlohmann::ordered_json& c = lab.config;
    std::string tuning;
    // A freshly made set of values is the yardstick: the subtitle names the known keys that differ
    // from it, with three decimals, and stays short for a run on default tuning.
    const GameTuning::TuningValues defaults;
    for (const auto& [key, value] : c["tuning"].items())
        if (const GameTuning::TuningKey* k = GameTuning::FindTuningKey(key);
            k && GameTuning::TuningValue(defaults, *k) != value.get<double>())
            tuning += "; " + key + " " + Num(value.get<double>(), 3);
    // More than one run is laid out as a sweep, and that takes in a comparison, whose two
    // summaries bring at least one run each. A plain run gets its headline cards here; variants
    // get theirs in RunSection.
    const bool sweep = lab.runs.size() > 1;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         << "<title>Balance report: " << lab.players << " players</title><style>" << kStyle
         << "</style></head><body><main>\n<h1>Balance report</h1><p class=\"sub\">" << lab.players
         << " players &times; " << c["fights"].get<int>() << " fights, seed "
         << c["seed"].get<uint64_t>() << ", bot " << Escape(c["bot"].get<std::string>()) << ", ads "
         << Escape(c["ads"].get<std::string>()) << Escape(tuning) << "</p>\n";
    for (const std::string& what : lab.compared)
        html << "<p class=\"sub\">" << Escape(what) << "</p>\n";
    if (sweep)
        html << SweepTable(lab);
    else
        html << HeadlineCards(lab.runs.front().stats);
    // Each chart draws all the runs into one picture, so this block appears once; the sections
    // after it are written run by run.
    html << "<section class=\"charts\">\n"
         << WinRateChart(lab) << ProgressChart(lab) << LevelOverFightsChart(lab) << CashChart(lab)
         << LengthChart(lab) << "</section>\n";
    // Each variant's own headline, matrices and economy; the first keeps the page's ids.
    for (size_t r = 0; r < lab.runs.size(); ++r)
        html << RunSection(lab.runs[r], sweep, r == 0);
    // A loop of its own, so the long tables of all runs come after the last run's matrices and
    // economy.
    for (const LabRun& r : lab.runs)
        html << LevelTable(r) << PastLevelTableHtml(r);
    html << "</main></body></html>\n";
    // Opened once the page is complete, because truncating empties an existing report at once.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << html.str();
    // Closing writes out what the stream still buffers, so the test below sees a late write error
    // as well.
    out.close();
    if (!out) {
        error = "--report: cannot write '" + file + "'";
        return false;
    }
    return true;
}
