#include "apps/fight_sim/sim_session.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "apps/fight_sim/scene_view.h"
#include "apps/fight_sim/sim_bot.h"
#include "apps/fight_sim/sim_trace.h"
#include "content/game_launch.h"
#include "content/game_scene/game_scene.h"
#include "content/game_scene/tuning.h"
#include "game/fight/base_character.h"
#include "game/fight/game_manager.h"
#include "game/fight/pek_events.h"
#include "game/meta/score.h"
#include "game/meta/settings_keys.h"
#include "game/meta/shop_logic.h"
#include "game/meta/stored_ints.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_client.h"
#include "platform/services/service_settings.h"
#include "platform/storage/settings_store.h"

using namespace Platform;
using nlohmann::ordered_json;

namespace {

// Takes the first word of a line, colon included, as the key: for "VmRSS: 5120 kB" the key
// "VmRSS:" gives 5120. A file that cannot be opened or a key that is absent gives 0.
long StatusKb(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == wanted) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

long ResidentKb() {
    return StatusKb("VmRSS:");
}

// The high-water mark of this process's own address space. Not ru_maxrss: exec keeps the
// largest of the spawning process's, so a lab worker would report its coordinator's peak.
long PeakKb() {
    return std::max(StatusKb("VmHWM:"), ResidentKb());
}

class Session {
public:
    Session(const SimOptions& o, std::ostream* trace)
        : options_(o),
          launch_(o.dataDir, /*durable=*/!o.throwawaySave),
          engine_(EngineConfig{.frameLength = kSimFrameLength, .seed = o.seed}),
          tuning_(engine_.System<GameTuning::SceneTuning>()),
          trace_(engine_, trace),
          connection_(launch_.Analytics().Subscribe([this](const AnalyticsEvent& e) {
              trace_.Analytics(e);
              frameEvents_.push_back(e.name);
          })) {
        // The game as its executable starts it; headless, the ads' policy ends each ad.
        launch_.Prepare(engine_);
        if (o.ads) engine_.System<AdMediation>().SetHeadlessPolicy(*o.ads);
        trace_.TakeLaunchLog(*launchLog_);
        launchLog_.reset();
    }

    SessionSummary Run() {
        const auto wallStart = std::chrono::steady_clock::now();
        tuning_.values = options_.tuning;
        if (options_.started) options_.started(engine_);
        engine_.GetScenes().LoadNow(engine_.GetScenes().NameAt(0));
        for (int i = 0; i < 100000 && engine_.GetScenes().ActiveName() != kGameSceneName; ++i) {
            engine_.RunFrame();
            trace_.DrainLog();
        }
        std::string missing;
        if (!SceneView::Find(engine_, view_, missing)) {
            Log::Error("fight-sim: the game scene has no " + missing);
            trace_.DrainLog();
            summary_.errors = trace_.Errors();
            return summary_;
        }
        SimBot bot(view_, engine_.System<InputSystem>().Script(), options_,
                   engine_.System<AdMediation>());
        cash_ = SettingsStore::Current().GetInt(SettingsKeys::kCash);
        economyCash_ = cash_;
        for (int i = 0; i < 6; ++i)
            owned_[i] = ShopLogic::Owns(i);
        storeChangesSeen_ = SettingsStore::Current().Changes();
        frameEvents_.clear();

        NewLevel(bot);
        while (static_cast<int>(summary_.fights.size()) < options_.fights &&
               !engine_.QuitRequested() && !(options_.stopRequested && options_.stopRequested())) {
            bot.BeforeFrame();
            engine_.RunFrame();
            WatchContacts();
            WatchCash();
            WatchEconomy();
            Follow(bot);
            trace_.DrainLog();
        }
        summary_.stuckAds = bot.StuckAds();
        Finish(wallStart);
        return summary_;
    }

private:
    double Now() const { return engine_.GetTime().TimeSinceStart(); }

    void NewLevel(SimBot& bot) {
        bot.NewLevel();
        // Follow spots the next restart by comparing the running count with this one, so the count
        // itself never needs a reset.
        restarts_ = trace_.Count(PekEvents::RESTART_GAME);
        levelStart_ = Now();
        released_ = false;
        recorded_ = false;
        fight_ = {};
    }

    // A line for every frame in which the cash changed, with the change.
    void WatchCash() {
        const Score* score = view_.score.Get();
        if (!score || score->cash == cash_) return;
        // Log lines still waiting are written first, which keeps them ahead of the cash line in
        // the trace.
        trace_.DrainLog();
        trace_.Write("cash", {{"change", score->cash - cash_}, {"cash", score->cash}});
        cash_ = score->cash;
    }

    // The fight the economy's events of this frame belong to: the one being fought, or once its
    // end screen is up, the one just ended (its credits, its double coins, the interstitial at
    // its restart).
    FightRecord& EconomyFight() {
        return recorded_ && !summary_.fights.empty() ? summary_.fights.back() : fight_;
    }

    // Cash by source and sink, poses bought and ads, from the game's own analytics events and
    // state: a credit in the frame of "level_completed" is the win's, in the frame of
    // "rewarded_complete" the double coins', any other the end screen's; a debit is a pose, the
    // one that became owned in that frame.
    void WatchEconomy() {
        auto heard = [this](std::string_view name) {
            return std::find(frameEvents_.begin(), frameEvents_.end(), name) != frameEvents_.end();
        };
        FightRecord& f = EconomyFight();
        for (const std::string& e : frameEvents_)
            f.banners += e == "banner_started";
        int change = 0;
        if (const Score* score = view_.score.Get(); score && score->cash != economyCash_) {
            change = score->cash - economyCash_;
            economyCash_ = score->cash;
            if (change < 0)
                f.cashSpent -= change;
            else if (heard("rewarded_complete"))
                f.cashX2 += change;
            else if (heard("level_completed"))
                f.cashWin += change;
            else
                f.cashEndScreen += change;
        }
        // Poses are owned in the save: while it stands, so do they (six look-ups a frame were
        // a few percent of the simulator's time).
        if (const uint64_t changes = SettingsStore::Current().Changes();
            changes != storeChangesSeen_) {
            storeChangesSeen_ = changes;
            for (int i = 0; i < 6; ++i) {
                const bool owns = ShopLogic::Owns(i);
                // A pose that comes with a debit is bought; level 1 grants one for nothing.
                if (owns && !owned_[i] && change < 0) f.bought.push_back({i, -change});
                owned_[i] = owns;
            }
        }
        frameEvents_.clear();
        const AdMediation& ads = engine_.System<AdMediation>();
        if (!ads.IsShowingAd()) {
            adShowing_ = false;
            return;
        }
        if (!adShowing_) {
            adShowing_ = true;
            adFightIndex_ = recorded_ ? static_cast<int>(summary_.fights.size()) - 1 : -1;
            if (ads.ShowingKind() == AdKind::Interstitial)
                ++f.interstitials;
            else
                ++f.rewarded;
        }
        // fight_ is copied into the list when it ends: follow the ad's fight by its place.
        FightRecord& target =
            adFightIndex_ >= 0 ? summary_.fights[static_cast<size_t>(adFightIndex_)] : fight_;
        target.adSeconds += kSimFrameLength;
    }

    // The game's own account of each exchange: the contacts the fighters took (the player's
    // count is the exchanges) and, when a fighter's hit points fell, the parts the resolution
    // weighed, the latest contact's on each side.
    void WatchContacts() {
        const BaseCharacter* p = view_.player.Get();
        const BaseCharacter* o = view_.opponent.Get();
        if (!p || !o) return;
        if (hpSeen_) {
            const int exchanges = p->contactsTaken - contactsSeen_;
            fight_.exchanges += exchanges;
            summary_.contactFlights += 2 * exchanges;
            if (o->hp < opponentHp_) {
                ++summary_.strikes["player"][p->contactPart][o->contactPart];
                summary_.damage["player"][p->contactPart][o->contactPart] += opponentHp_ - o->hp;
            }
            if (p->hp < playerHp_) {
                ++summary_.strikes["opponent"][o->contactPart][p->contactPart];
                summary_.damage["opponent"][o->contactPart][p->contactPart] += playerHp_ - p->hp;
            }
        }
        hpSeen_ = true;
        contactsSeen_ = p->contactsTaken;
        playerHp_ = p->hp;
        opponentHp_ = o->hp;
    }

    void Follow(SimBot& bot) {
        if (trace_.Count(PekEvents::RESTART_GAME) != restarts_) NewLevel(bot);
        const BaseCharacter* player = view_.player.Get();
        const BaseCharacter* opponent = view_.opponent.Get();
        if (!player || !opponent) return;
        if (!released_ && !player->isPause) {
            released_ = true;
            releasedAt_ = Now();
            fight_.level = StoredLevel();
        }
        if (recorded_) return;
        if (Shown(view_.winPanel))
            Record(FightRecord::Result::win);
        else if (Shown(view_.losePanel))
            Record(FightRecord::Result::loss);
        else if (Now() - (released_ ? releasedAt_ : levelStart_) > kUndecidedSeconds) {
            Record(FightRecord::Result::undecided);
            for (const auto* panel : {&view_.winPanel, &view_.losePanel, &view_.gameUIPanel})
                if (SceneObject* o = panel->Get()) o->SetActive(false);
            if (GameManager* m = GameManager::Instance().Get()) m->RestartGame();
        }
    }

    void Record(FightRecord::Result result) {
        recorded_ = true;
        fight_.result = result;
        fight_.hp = view_.player->hp;
        fight_.opponentHp = view_.opponent->hp;
        fight_.cash = SettingsStore::Current().GetInt(SettingsKeys::kCash);
        fight_.seconds = released_ ? Now() - releasedAt_ : 0;
        fight_.poses = ShopLogic::OwnedPoses();
        if (!released_) fight_.level = StoredLevel();
        summary_.fights.push_back(fight_);
        trace_.DrainLog();
        trace_.Write("fight", {{"result", FightResultName(result)},
                               {"hp", fight_.hp},
                               {"opponent_hp", fight_.opponentHp},
                               {"level", fight_.level},
                               {"cash", fight_.cash},
                               {"seconds", std::round(fight_.seconds * 1e3) / 1e3}});
        const int tenth = std::max(1, options_.fights / 10);
        if (static_cast<int>(summary_.fights.size()) == tenth)
            summary_.memoryAfterFirstTenthKb = ResidentKb();
    }

    void Finish(std::chrono::steady_clock::time_point wallStart) {
        const SettingsStore& store = SettingsStore::Current();
        summary_.flights = trace_.Count(PekEvents::COLLIDED_STATE_REFRESH);
        summary_.specialGoBacks = trace_.SpecialGoBacks();
        summary_.cash = store.GetInt(SettingsKeys::kCash);
        summary_.level = StoredLevel();
        summary_.skinProgress = store.GetInt(SettingsKeys::kSkinProgress);
        summary_.posesOwned = ShopLogic::OwnedPoses();
        for (const auto& [side, matrix] : summary_.strikes)
            for (const auto& [striking, row] : matrix)
                for (const auto& [struck, n] : row)
                    summary_.hitsByPart[side][striking] += n;
        summary_.simulatedSeconds = Now();
        summary_.memoryAtEndKb = ResidentKb();
        summary_.peakMemoryKb = PeakKb();
        // As the game's quit: a save or queue that cannot be written fails the run.
        summary_.saved = launch_.Flush();
        trace_.DrainLog();
        summary_.warnings = trace_.Warnings();
        summary_.errors = trace_.Errors();
        summary_.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }

    // Lines of the launch, before the trace exists (a damaged save moved aside, a bad services
    // setting, a damaged queue): handed to the trace once it does.
    std::optional<LogCapture> launchLog_{std::in_place};
    const SimOptions& options_;
    GameLaunch launch_;
    Engine engine_;
    GameTuning::SceneTuning& tuning_;
    SimTrace trace_;
    AnalyticsConnection connection_;
    SceneView view_;
    SessionSummary summary_;
    FightRecord fight_;
    int restarts_ = 0;
    int cash_ = 0;
    bool hpSeen_ = false;
    std::vector<std::string> frameEvents_;  // analytics events of the frame, by name
    int economyCash_ = 0;
    std::array<bool, 6> owned_{};
    uint64_t storeChangesSeen_ = 0;
    bool adShowing_ = false;
    int adFightIndex_ = -1;  // the fight the showing ad counts for, -1: the one being fought
    int contactsSeen_ = 0;
    int playerHp_ = 0;
    int opponentHp_ = 0;
    double levelStart_ = 0;
    double releasedAt_ = 0;
    bool released_ = false;
    bool recorded_ = false;
};

// The console echo is off while a session runs: its lines go to the trace.
struct QuietConsole {
    // The destructor switches the echo back on however the session ends, an exception included. It
    // sets it to on rather than to its earlier state.
    QuietConsole() { Log::SetConsole(false); }
    ~QuietConsole() { Log::SetConsole(true); }
};

}  // namespace

SessionSummary RunSimSession(const SimOptions& options, std::ostream* trace) {
    // Built before the session, so that the constructor's log lines are kept off the console too.
    QuietConsole quiet;
    Session session(options, trace);
    return session.Run();
}
