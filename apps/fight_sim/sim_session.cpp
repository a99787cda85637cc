#include "apps/fight_sim/sim_session.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "apps/fight_sim/contact_recorder.h"
#include "apps/fight_sim/scene_view.h"
#include "apps/fight_sim/sim_bot.h"
#include "apps/fight_sim/sim_trace.h"
#include "content/build_list.h"
#include "content/game_identity.h"
#include "content/game_scene/game_scene.h"
#include "content/game_scene/tuning.h"
#include "game/fight/base_character.h"
#include "game/fight/game_manager.h"
#include "game/fight/pek_events.h"
#include "game/meta/score.h"
#include "game/meta/settings_keys.h"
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

// The kernel keeps its high-water marks lazily (ru_maxrss can lag the resident size read
// moments before): the largest of them and of the resident size now, which is never below a
// resident size read earlier.
long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::max({usage.ru_maxrss, StatusKb("VmHWM:"), ResidentKb()});
}

const char* ResultText(FightRecord::Result r) {
    return r == FightRecord::Result::win    ? "win"
           : r == FightRecord::Result::loss ? "loss"
                                            : "undecided";
}

class Session {
public:
    Session(const SimOptions& o, std::ostream* trace)
        : options_(o),
          settingsFile_(SettingsStore::LocateFile(GameIdentity::DataFolder(o.dataDir))),
          store_(settingsFile_, /*durable=*/!o.throwawaySave),
          storeScope_(store_),
          services_(GameIdentity::LoadServices(settingsFile_.parent_path())),
          analytics_({.dataFolder = settingsFile_.parent_path(),
                      .services = services_,
                      .durable = !o.throwawaySave}),
          analyticsScope_(analytics_),
          engine_(EngineConfig{.frameLength = kSimFrameLength, .seed = o.seed}),
          tuning_(engine_.System<GameTuning::SceneTuning>()),
          trace_(engine_, trace),
          connection_(
              analytics_.Subscribe([this](const AnalyticsEvent& e) { trace_.Analytics(e); })) {
        // The game's ads as the application sets them up, headless: the policy ends each ad.
        AdMediation& ads = engine_.System<AdMediation>();
        ads.Configure(services_);
        if (o.ads) ads.SetHeadlessPolicy(*o.ads);
        trace_.TakeLaunchLog(*launchLog_);
        launchLog_.reset();
    }

    SessionSummary Run() {
        const auto wallStart = std::chrono::steady_clock::now();
        tuning_.values = options_.tuning;
        RegisterBuildList(engine_);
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
        auto& recorder = view_.player->GetObject().AddComponent<ContactRecorder>();
        recorder.fighter = view_.player;
        auto& opponentRecorder = view_.opponent->GetObject().AddComponent<ContactRecorder>();
        opponentRecorder.fighter = view_.opponent;
        SimBot bot(view_, engine_.System<InputSystem>().Script(), options_,
                   engine_.System<AdMediation>());
        cash_ = SettingsStore::Current().GetInt(SettingsKeys::kCash);

        NewLevel(bot);
        while (static_cast<int>(summary_.fights.size()) < options_.fights &&
               !engine_.QuitRequested()) {
            bot.BeforeFrame();
            engine_.RunFrame();
            Account(recorder.Take());
            opponentRecorder.Take();
            WatchHits(recorder, opponentRecorder);
            WatchCash();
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
        trace_.DrainLog();
        trace_.Write("cash", {{"change", score->cash - cash_}, {"cash", score->cash}});
        cash_ = score->cash;
    }

    // The game's own verdict on each exchange: a fighter's hit points fell. The parts are those
    // of the latest contact on each side, the ones the resolution weighed.
    void WatchHits(const ContactRecorder& player, const ContactRecorder& opponent) {
        const BaseCharacter* p = view_.player.Get();
        const BaseCharacter* o = view_.opponent.Get();
        if (!p || !o) return;
        if (hpSeen_) {
            if (o->hp < opponentHp_)
                ++summary_.strikes["player"][player.LastPart()][opponent.LastPart()];
            if (p->hp < playerHp_)
                ++summary_.strikes["opponent"][opponent.LastPart()][player.LastPart()];
        }
        hpSeen_ = true;
        playerHp_ = p->hp;
        opponentHp_ = o->hp;
    }

    void Account(const std::vector<ContactRecorder::Exchange>& exchanges) {
        fight_.exchanges += static_cast<int>(exchanges.size());
        summary_.contactFlights += 2 * static_cast<int>(exchanges.size());
    }

    void Follow(SimBot& bot) {
        if (trace_.Count(PekEvents::RESTART_GAME) != restarts_) NewLevel(bot);
        const BaseCharacter* player = view_.player.Get();
        const BaseCharacter* opponent = view_.opponent.Get();
        if (!player || !opponent) return;
        if (!released_ && !player->isPause) {
            released_ = true;
            releasedAt_ = Now();
            fight_.level = SettingsStore::Current().GetInt(SettingsKeys::kLevel);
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
        for (int i = 0; i < 6; ++i)
            fight_.poses += SettingsStore::Current().GetInt(SettingsKeys::Pose(i)) == 2;
        if (!released_) fight_.level = SettingsStore::Current().GetInt(SettingsKeys::kLevel);
        summary_.fights.push_back(fight_);
        trace_.DrainLog();
        trace_.Write("fight", {{"result", ResultText(result)},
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
        summary_.level = store.GetInt(SettingsKeys::kLevel);
        summary_.skinProgress = store.GetInt(SettingsKeys::kSkinProgress);
        for (int i = 0; i < 6; ++i)
            summary_.posesOwned += store.GetInt(SettingsKeys::Pose(i)) == 2;
        for (const auto& [side, matrix] : summary_.strikes)
            for (const auto& [striking, row] : matrix)
                for (const auto& [struck, n] : row)
                    summary_.hitsByPart[side][striking] += n;
        summary_.simulatedSeconds = Now();
        summary_.memoryAtEndKb = ResidentKb();
        summary_.peakMemoryKb = PeakKb();
        // As the game's quit: a save or queue that cannot be written fails the run.
        const bool flushed = store_.FlushIfDirty();
        summary_.saved = analytics_.Flush() && flushed;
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
    std::filesystem::path settingsFile_;
    SettingsStore store_;
    SettingsStore::CurrentScope storeScope_;
    ServiceSettings services_;
    AnalyticsClient analytics_;
    AnalyticsClient::CurrentScope analyticsScope_;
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
    int playerHp_ = 0;
    int opponentHp_ = 0;
    double levelStart_ = 0;
    double releasedAt_ = 0;
    bool released_ = false;
    bool recorded_ = false;
};

// The console echo is off while a session runs: its lines go to the trace.
struct QuietConsole {
    QuietConsole() { Log::SetConsole(false); }
    ~QuietConsole() { Log::SetConsole(true); }
};

}  // namespace

SessionSummary RunSimSession(const SimOptions& options, std::ostream* trace) {
    QuietConsole quiet;
    Session session(options, trace);
    return session.Run();
}
