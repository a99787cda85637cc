#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The process-wide log: info, warning and error lines to the console and to any open capture.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
/// Console echo on or off (on by default); captures record either way.
void SetConsole(bool enabled);
/// The least level the console echoes (info by default): a player's session keeps the game's
/// informational lines off the console; captures record every level either way.
void SetConsoleLevel(LogLevel least);
const char* LevelName(LogLevel level);
}  // namespace Log

/// Records every log line written while it lives, for tests and tools. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Messages of one level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    /// How many lines of `level` equal `message` exactly.
    int Count(LogLevel level, std::string_view message) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace Platform
