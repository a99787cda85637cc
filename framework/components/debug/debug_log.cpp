/*
 * Routes messages to the log level chosen by logType and can append the local time of day.
 * LogCurrentTimeMessage builds its text from CurrentTimeOfDayText, which reads the clock and
 * leaves the formatting to TimeOfDayText, and then goes through LogMessage so that the level still
 * applies.
 */
#include "framework/components/debug/debug_log.h"

#include <cstdio>
#include <ctime>

#include "platform/core/log.h"

namespace Vorn::DebugTool {

void DebugLog::LogMessage(std::string_view message) const {
    switch (logType) {
        case DebugLogType::debug:
            Platform::Log::Info(message);
            break;
        case DebugLogType::warning:
            Platform::Log::Warning(message);
            break;
        case DebugLogType::error:
            Platform::Log::Error(message);
            break;
    }
}

void DebugLog::LogCurrentTimeMessage(std::string_view message) const {
    LogMessage(std::string(message) + " " + CurrentTimeOfDayText());
}

std::string DebugLog::TimeOfDayText(std::chrono::nanoseconds sinceMidnight) {
    using namespace std::chrono;
    constexpr long long kTicksPerSecond = 10'000'000;  // ticks of 100 ns
    constexpr long long kTicksPerDay = kTicksPerSecond * 86'400;
    long long ticks = duration_cast<nanoseconds>(sinceMidnight).count() / 100 % kTicksPerDay;
    // The remainder of a negative count is negative; adding a day wraps it back, so -1 s becomes
    // 86,399 s and prints as 23:59:59.
    if (ticks < 0) ticks += kTicksPerDay;
    const long long seconds = ticks / kTicksPerSecond;
    const long long fraction = ticks % kTicksPerSecond;
    char text[32];
    // For example, 50,607 s gives 14 hours, 843 % 60 = 3 minutes and 27 seconds: 14:03:27.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    std::string out = text;
    if (fraction != 0) {
        // Padded with zeros to keep the place value: 0.05 s is 500,000 ticks and prints as
        // .0500000.
        std::snprintf(text, sizeof text, ".%07lld", fraction);
        out += text;
    }
    return out;
}

std::string DebugLog::CurrentTimeOfDayText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The calendar fields carry whole seconds only, so the fraction is split off here and added
    // back below.
    const auto whole = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&t, &local);
    const nanoseconds sinceMidnight = hours(local.tm_hour) + minutes(local.tm_min) +
                                      seconds(local.tm_sec) +
                                      duration_cast<nanoseconds>(now - whole);
    return TimeOfDayText(sinceMidnight);
}

}  // namespace Vorn::DebugTool
