// The upload settings clamped to sane ranges, for the threaded and the browser upload alike.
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
        // NaN fails both comparisons and cannot be clamped, so it gets the fallback; 0.1 with a
        // least of 1 becomes 1, and infinity becomes the upper bound.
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

}  // namespace Platform
