#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// One fight as the simulator records it.
struct FightRecord {
    enum class Result { win, loss, undecided };
    Result result = Result::undecided;
    int hp = 0;          // the player's hit points at the end
    int opponentHp = 0;  // the opponent's
    int level = 0;       // the level the fight was fought on
    int cash = 0;        // after the fight
    double seconds = 0;  // scaled seconds from the release of the fighters to the end screen
    int exchanges = 0;   // contacts between the fighters
    int poses = 0;       // poses owned at the end of the fight
    // The economy around the fight: cash in by source, out on poses (bought in the menu before
    // it), and the ads that began from its end screen to the next fight's (the banner's
    // "banner_started" at the level's start).
    int cashWin = 0;        // the win sequence's credit
    int cashEndScreen = 0;  // the end screen's credit when it first shows
    int cashX2 = 0;         // the double-coins reward
    int cashSpent = 0;      // on poses, a positive amount
    struct Purchase {
        int pose = 0;  // 0 … 5
        int price = 0;
    };
    std::vector<Purchase> bought;  // the poses bought before it
    int interstitials = 0;
    int rewarded = 0;
    int banners = 0;
    double adSeconds = 0;  // unscaled seconds of full-screen ads
};

/// "win", "loss" or "undecided", as the trace and the records write a result.
const char* FightResultName(FightRecord::Result r);

/// Hits as the game dealt them: by the striking part's collider name, then the struck part's.
using HitMatrix = std::map<std::string, std::map<std::string, int>>;

/// What a simulated session adds up to.
struct SessionSummary {
    std::vector<FightRecord> fights;
    /// Hits by the striking part's collider name, per side ("player", "opponent"): the rows of
    /// `strikes`.
    std::map<std::string, std::map<std::string, int>> hitsByPart;
    /// Per striking side ("player", "opponent"): every hit point loss of the other fighter,
    /// with the parts of the contact it came from.
    std::map<std::string, HitMatrix> strikes;
    /// The same contacts counted as the hit points the struck fighter lost.
    std::map<std::string, HitMatrix> damage;
    int flights = 0;         // trampoline launches of either fighter
    int contactFlights = 0;  // flights that ended in a contact (two per exchange)
    int specialGoBacks = 0;  // flights that ended in the 3-second return
    int cash = 0;
    int level = 0;
    int skinProgress = 0;
    int posesOwned = 0;
    int warnings = 0;  // log lines from the launch on
    int errors = 0;
    int stuckAds = 0;   // full-screen ads that never ended, closed by the bot (a fault)
    bool saved = true;  // the save and the analytics queue were written at the end
    long peakMemoryKb = 0;
    long memoryAfterFirstTenthKb = 0;  // resident memory once a tenth of the fights were played
    long memoryAtEndKb = 0;
    double wallSeconds = 0;
    double simulatedSeconds = 0;

    int Count(FightRecord::Result r) const;
    /// Median and longest fight in simulated seconds (decided fights).
    double MedianSeconds() const;
    double LongestSeconds() const;
    double ExchangesPerFight() const;
};

void WriteSummaryText(const SessionSummary& s, std::ostream& out);
void WriteSummaryJson(const SessionSummary& s, std::ostream& out);
/// The summary as JSON, the one writer of a session's figures: the plain run's --json, and with
/// `everyFight` a lab worker's record, where "fights" is the list of every fight (its result,
/// level, hit points, cash, poses, seconds and exchanges) and "strikes" the hit matrices.
nlohmann::ordered_json SummaryJson(const SessionSummary& s, bool everyFight);
