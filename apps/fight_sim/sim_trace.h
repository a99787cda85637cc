#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_event.h"

/// The simulator's trace: one JSON object per line, in the order things happen, each with `t`
/// (scaled seconds since launch) and `kind` ("analytics", "broadcast", "log", "fight").
///
/// Broadcasts: a listener for every game event name, registered before the scene loads so that
/// it hears each broadcast first. Log lines: a capture drained before every other line and at
/// the end of each frame, so lines keep their order. With no stream the tracer only counts.
class SimTrace {
public:
    /// `out` null: nothing is written.
    SimTrace(Platform::Engine& engine, std::ostream* out);
    ~SimTrace();
    SimTrace(const SimTrace&) = delete;
    SimTrace& operator=(const SimTrace&) = delete;

    void Analytics(const Platform::AnalyticsEvent& event);
    void Broadcast(std::string_view name);
    /// Writes the log lines recorded since the last call.
    void DrainLog();
    /// Takes over what `launch`, a capture begun before this trace, recorded so far: the lines
    /// of the launch (settings and queue loading) come first, in order, and count like the rest.
    void TakeLaunchLog(const Platform::LogCapture& launch);
    /// A line of its own kind after `t` and `kind`; `fields` is a JSON object.
    void Write(std::string_view kind, const nlohmann::ordered_json& fields);

    // Counts since launch.
    int Count(std::string_view broadcast) const;
    int SpecialGoBacks() const { return specialGoBacks_; }
    int Warnings() const { return warnings_; }
    int Errors() const { return errors_; }

private:
    struct Tap {
        SimTrace* trace = nullptr;
        std::string_view name;
        int heard = 0;
        void Heard() {
            ++heard;
            trace->Broadcast(name);
        }
    };
    double Now() const;
    void Note(const Platform::LogEntry& entry);

    Platform::Engine& engine_;
    std::ostream* out_;
    Platform::LogCapture log_;
    std::array<Tap, 15> taps_;
    int specialGoBacks_ = 0;
    int warnings_ = 0;
    int errors_ = 0;
};
