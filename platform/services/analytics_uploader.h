#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_event.h"

namespace Platform {

/// The highest sequence number confirmed by the endpoint, kept in `file` as {"sentUpTo": n}.
/// 0 when the file is missing; a damaged file is reported (its events are sent again, which
/// repeats rather than loses them) and also reads 0.
uint64_t ReadSentCursor(const std::filesystem::path& file);

/// Posts the client's unsent events to the endpoint on a thread of its own.
///
/// A batch is up to `batchSize` events in sequence order, sent as one POST with the JSON body
/// {"device": "<id>", "events": [<event>, ...]} (each event as in the local queue) and the
/// project key in the "X-Project-Key" header. A batch counts as sent only on a 2xx answer: then
/// the cursor file is replaced durably and the events leave memory. Any other answer, or none,
/// keeps the batch and retries it after a back-off that starts at `retrySeconds` and doubles up
/// to `maxRetrySeconds`. Killed at any moment, a restart resends at most the batch in flight.
/// Destruction stops the thread at once, abandoning a transfer in flight.
///
/// Only the endpoint's answers are reported, through TakeMessages (the log belongs to the main
/// thread); the key and the endpoint are never in them.
class AnalyticsUploader {
public:
    struct Options {
        std::string endpoint;
        std::string projectKey;
        std::string deviceId;
        int batchSize = 50;
        double retrySeconds = 2;
        double maxRetrySeconds = 300;
        std::filesystem::path cursorFile;  // empty: the cursor is not kept
    };

    /// Starts the thread with `unsent` (events above `sentUpTo`, in order).
    AnalyticsUploader(Options options, uint64_t sentUpTo, std::vector<AnalyticsEvent> unsent);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// Queues a newly logged event for the thread (main thread).
    void Push(AnalyticsEvent event);
    uint64_t SentUpTo() const;
    bool WaitUntilSent(uint64_t sequence, std::chrono::milliseconds timeout) const;
    /// Log lines the thread produced since the last call, to be written on the main thread.
    std::vector<LogEntry> TakeMessages();

private:
    void Run();
    void Report(LogLevel level, std::string message);

    const Options options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<AnalyticsEvent> pending_;
    std::vector<LogEntry> messages_;
    uint64_t sentUpTo_;
    bool stop_ = false;
    std::atomic<bool> stopping_ = false;  // read by a transfer in flight
    std::thread thread_;
};

}  // namespace Platform
