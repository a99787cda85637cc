#include "platform/services/analytics_uploader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

AnalyticsUploader::Options AnalyticsUploader::Clamped(Options options,
                                                      std::vector<LogEntry>& messages) {
    // Seconds become a clock duration only within these bounds: a huge value overflows it and a
    // tiny one turns an endpoint's failure into a flood of requests.
    auto clamp = [&](const char* key, double& seconds, double least, double most, double fallback) {
        if (seconds >= least && seconds <= most) return;
        const double used = std::isnan(seconds) ? fallback : std::clamp(seconds, least, most);
        auto text = [](double s) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", s);
            return std::string(buffer);
        };
        messages.push_back({LogLevel::Warning, std::string("Services setting \"") + key +
                                                   "\" must be from " + text(least) + " to " +
                                                   text(most) + " seconds; " + text(used) +
                                                   " is used"});
        seconds = used;
    };
    constexpr double kLeast = 1, kMostRetry = 3600, kMostMaxRetry = 86400;
    clamp("analytics.uploadRetrySeconds", options.retrySeconds, kLeast, kMostRetry,
          Options{}.retrySeconds);
    // A ceiling below the first back-off is no fault: the back-off then stays where it starts.
    clamp("analytics.uploadMaxRetrySeconds", options.maxRetrySeconds, kLeast, kMostMaxRetry,
          Options{}.maxRetrySeconds);
    if (options.exitWait < std::chrono::milliseconds(0)) options.exitWait = {};
    return options;
}

void AnalyticsUploader::Push(AnalyticsEvent event) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(event));
    }
    changed_.notify_all();
}

void AnalyticsUploader::Forget(uint64_t sequence) {
    std::lock_guard lock(mutex_);
    auto from = pending_.begin() + static_cast<long>(inFlight_);
    auto to = from;
    while (to != pending_.end() && to->sequence <= sequence)
        ++to;
    pending_.erase(from, to);
}

AnalyticsUploadStatus AnalyticsUploader::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool AnalyticsUploader::WaitFor(const std::function<bool(const AnalyticsUploadStatus&)>& done,
                                std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(status_); });
}

std::vector<LogEntry> AnalyticsUploader::TakeMessages() {
    std::lock_guard lock(mutex_);
    return std::move(messages_);
}

void AnalyticsUploader::Report(LogLevel level, std::string message) {
    std::lock_guard lock(mutex_);
    messages_.push_back({level, std::move(message)});
}

}  // namespace Platform
