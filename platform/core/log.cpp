/*
 * Sends each message to the console and to every registered capture, all from one process-wide
 * state. The three level functions pass through Write, which applies the console settings and then
 * appends to the captures. A capture registers its own address when built and removes it when
 * destroyed, so the list holds only living objects. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace Platform {
namespace {
struct LogState {
    bool console = true;
    LogLevel least = LogLevel::Info;
    std::vector<LogCapture*> captures;
};
LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.console && static_cast<int>(level) >= static_cast<int>(s.least)) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The explicit length is needed because a string_view need not end in a zero.
        std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Outside the console test, so muted lines are recorded too; each capture keeps its own copy
    // of the text.
    for (LogCapture* c : s.captures)
        c->entries_.push_back({level, std::string(message)});
}

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}
void Log::SetConsole(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleLevel(LogLevel least) {
    State().least = least;
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& v = State().captures;
    // Removal is by address, so captures may end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == message;
    }));
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

}  // namespace Platform
