#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Platform {

/// A property value: a 32-bit integer or a text. The type is part of the value: the integer 3
/// and the text "3" are different values, and stay so on disk and on the wire.
using AnalyticsValue = std::variant<int32_t, std::string>;

/// Property key to value, sorted by key.
using AnalyticsProperties = std::map<std::string, AnalyticsValue, std::less<>>;

/// One logged event as the client keeps it.
struct AnalyticsEvent {
    /// From 1, one higher for each event logged with one data folder, across runs.
    uint64_t sequence = 0;
    std::string name;
    AnalyticsProperties properties;
    /// Wall-clock time of logging, milliseconds since 1970-01-01 UTC.
    int64_t timeMs = 0;
    /// The session the event belongs to while automatic session tracking is on, else empty.
    std::string session;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace Platform
