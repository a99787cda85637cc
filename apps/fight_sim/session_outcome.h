#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class SettingsStore;
}

/// What a recorded session came to, written as the recording's last line (a comment the replay
/// ignores), and what a replay of its input must reach again: the seed, window and save it began
/// with, and the fights, wins, cash, level and poses it ended with.
///
/// The line: `# outcome ` and one JSON object, e.g.
///   # outcome {"seed":1,"window":null,"start":{},"fights":2,"wins":1,"cash":30,"level":2,
///              "poses":[2,0,0,0,0,0]}
/// (on one line). "window" is the `--window` size or null for the default; "start" the saved
/// settings the session began on; "poses" the values of "pos0" ... "pos5".
struct SessionOutcome {
    uint64_t seed = 1;
    std::optional<std::pair<int, int>> window;
    std::map<std::string, int, std::less<>> start;
    int fights = 0;
    int wins = 0;
    int cash = 0;
    int level = 0;
    std::array<int, 6> poses{};

    /// The end figures (cash, level, poses) from `store`, with `fights` and `wins`.
    void TakeEnd(const Platform::SettingsStore& store, int fightsSeen, int winsSeen);
};

/// Counts the fights that end while it lives (every "LEVEL_WIN" and "LEVEL_FAILED" on the
/// messenger). Main thread only.
class FightCounter {
public:
    FightCounter();
    ~FightCounter();
    FightCounter(const FightCounter&) = delete;
    FightCounter& operator=(const FightCounter&) = delete;

    int Fights() const { return wins_ + losses_; }
    int Wins() const { return wins_; }

private:
    void Won() { ++wins_; }
    void Lost() { ++losses_; }
    int wins_ = 0;
    int losses_ = 0;
};

/// The outcome line, without its line end.
std::string OutcomeLine(const SessionOutcome& outcome);

/// The outcome line of a recording's text: the last line that begins with `# outcome`. Empty with
/// `error` set when there is none or it cannot be read.
std::optional<SessionOutcome> FindOutcome(std::string_view script, std::string& error);

/// What `reached` has otherwise than `claimed`, one line each ("cash: recorded 30, replayed 10");
/// empty when the replay reached the recorded outcome.
std::vector<std::string> OutcomeDifferences(const SessionOutcome& claimed,
                                            const SessionOutcome& reached);
