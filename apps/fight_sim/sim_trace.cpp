/*
 * Hears a fixed list of game broadcasts, captures the log and is handed analytics events, counting
 * some of them and writing JSON lines when there is a stream. Pending log lines are drained before
 * a broadcast or analytics line, which keeps them ahead of what followed them. The counts do not
 * depend on the stream.
 */
#include "apps/fight_sim/sim_trace.h"

#include <cmath>
#include <variant>

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"

using namespace Platform;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kEventNames[] = {
    PekEvents::RESTART_GAME,          PekEvents::X2_REWARDED_REQUEST,
    PekEvents::REWARDED_STARTED,      PekEvents::REWARDED_SKIPPED,
    PekEvents::REWARED_COMPLETED,     PekEvents::LEVEL_FAILED,
    PekEvents::INTERSTITIAL_AD_SHOW,  PekEvents::LEVEL_WIN,
    PekEvents::NEW_LEVEL_START,       PekEvents::SOUND_ON_REQUEST,
    PekEvents::SOUND_OFF_REQUEST,     PekEvents::NINJA_SKIN_SET_UP,
    PekEvents::ON_NEW_POS_SET,        PekEvents::COLLIDED_STATE_CHANGED,
    PekEvents::COLLIDED_STATE_REFRESH};

}  // namespace

SimTrace::SimTrace(Engine& engine, std::ostream* out) : engine_(engine), out_(out) {
    static_assert(std::size(kEventNames) == std::tuple_size_v<decltype(taps_)>);
    for (size_t i = 0; i < taps_.size(); ++i) {
        taps_[i].trace = this;
        taps_[i].name = kEventNames[i];
        // The messenger gets the tap's address, so the trace must stay in place until the
        // destructor removes the same name and tap.
        Vorn::Messenger<>::AddListener(kEventNames[i], &taps_[i], &Tap::Heard);
    }
}

SimTrace::~SimTrace() {
    for (Tap& tap : taps_)
        Vorn::Messenger<>::RemoveListener(tap.name, &tap, &Tap::Heard);
}

// Uses the fixed clock inside a physics step and rounds to four decimals: 1.23456 becomes 1.2346.
double SimTrace::Now() const {
    const Time& time = engine_.GetTime();
    const double t = time.InPhysicsStep() ? time.FixedTime() : time.TimeSinceStart();
    return std::round(t * 1e4) / 1e4;
}

void SimTrace::Write(std::string_view kind, const ordered_json& fields) {
    if (!out_) return;
    ordered_json line;
    line["t"] = Now();
    line["kind"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        line[it.key()] = it.value();
    *out_ << line.dump() << '\n';
}

// The line is stamped with the time of this call, not of the logging. Only a message equal to the
// whole text counts as a go-back.
void SimTrace::Note(const LogEntry& entry) {
    if (entry.level == LogLevel::Warning) ++warnings_;
    if (entry.level == LogLevel::Error) ++errors_;
    if (entry.message == "Special GO BACK") ++specialGoBacks_;
    if (out_) Write("log", {{"level", Log::LevelName(entry.level)}, {"text", entry.message}});
}

void SimTrace::DrainLog() {
    for (const LogEntry& entry : log_.Entries())
        Note(entry);
    log_.Clear();
}

// Call it before anything drains the log: lines already noted would come again from the launch
// capture and count twice.
void SimTrace::TakeLaunchLog(const LogCapture& launch) {
    // The launch capture holds this trace's own lines too, having begun before it.
    log_.Clear();
    for (const LogEntry& entry : launch.Entries())
        Note(entry);
}

void SimTrace::Analytics(const AnalyticsEvent& event) {
    DrainLog();
    if (!out_) return;
    ordered_json props = ordered_json::object();
    for (const auto& [key, value] : event.properties) {
        if (const int32_t* n = std::get_if<int32_t>(&value))
            props[key] = *n;
        else
            props[key] = std::get<std::string>(value);
    }
    Write("analytics", {{"event", event.name}, {"props", props}});
}

void SimTrace::Broadcast(std::string_view name) {
    DrainLog();
    Write("broadcast", {{"event", name}});
}

// A name outside the list gives 0, just like one not heard yet.
int SimTrace::Count(std::string_view broadcast) const {
    for (const Tap& tap : taps_)
        if (tap.name == broadcast) return tap.heard;
    return 0;
}
