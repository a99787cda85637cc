#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace Vorn::DebugTool {

/// Writes messages to the log at the level it is set to, for callbacks of the scene content.
class DebugLog : public Platform::Component {
public:
    enum class DebugLogType : int32_t { debug = 0, warning = 1, error = 2 };

    /// `debug` writes at info level.
    DebugLogType logType = DebugLogType::debug;

    void LogMessage(std::string_view message) const;
    /// The message, a space and the local time of day (see TimeOfDayText).
    void LogCurrentTimeMessage(std::string_view message) const;

    /// "hh:mm:ss", then a point and seven digits of the second's fraction when it is not zero
    /// ("14:03:27.5000000"). `sinceMidnight` is taken modulo a day.
    static std::string TimeOfDayText(std::chrono::nanoseconds sinceMidnight);
    /// The local time of day now, as TimeOfDayText writes it.
    static std::string CurrentTimeOfDayText();
};

}  // namespace Vorn::DebugTool
