#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_event.h"

namespace Platform {

class AnalyticsCursor;

/// Posts the client's unsent events to the endpoint on a thread of its own.
///
/// A batch is up to `batchSize` events in sequence order, sent as one POST with the JSON body
/// `{"device": "<id>", "events": [<event>, ...]}` (each event as in the local queue) and the
/// project key in the "X-Project-Key" header. A batch counts as sent only on a 2xx answer: then
/// the cursor records it durably and the events leave memory. Any other answer, or none, keeps
/// the batch and retries it after a back-off that starts at `retrySeconds` and doubles up to
/// `maxRetrySeconds`; both are clamped to a sane range first (the retry at least a second, so a
/// failing endpoint is never flooded), with one warning naming the settings key. Killed at any
/// moment, a restart resends at most the batch in flight: (device, seq) tells the repeat.
/// Destruction starts no new batch and waits up to `exitWait` for the answer to the one in
/// flight, so that what the endpoint took is recorded; then it abandons the transfer.
///
/// Only the endpoint's answers are reported, through TakeMessages (the log belongs to the main
/// thread); the key and the endpoint are never in them.
///
/// The transport is the build's own: libcurl on the thread natively
/// (analytics_upload_thread.cpp), fetch in the browser (analytics_uploader_web.cpp). In the
/// browser there is no thread: the same batches go out one at a time, their answers and the
/// back-off's timer come on the main thread, WaitFor only looks, and what is queued is also
/// handed to the browser whenever it changes, so that a page being hidden or closed still posts
/// it (a keepalive fetch whose answer may never be seen: nothing is marked sent by it, and the
/// next start sends those events again, told apart by (device, seq)).
class AnalyticsUploader {
public:
    struct Options {
        std::string endpoint;
        std::string projectKey;
        std::string deviceId;
        int batchSize = 50;
        double retrySeconds = 2;
        double maxRetrySeconds = 300;
        std::chrono::milliseconds exitWait{2000};
        AnalyticsCursor* cursor = nullptr;  // null: what was sent is not recorded
    };

    /// Starts the thread with `unsent` (events above `sentUpTo`, in order).
    AnalyticsUploader(Options options, uint64_t sentUpTo, std::vector<AnalyticsEvent> unsent);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// Queues a newly logged event for the thread (main thread).
    void Push(AnalyticsEvent event);
    /// Drops the queued events up to `sequence` that are not in flight (the local queue dropped
    /// them over its cap).
    void Forget(uint64_t sequence);
    AnalyticsUploadStatus Status() const;
    /// Blocks until `done` holds for the status, at most `timeout`; whether it held.
    bool WaitFor(const std::function<bool(const AnalyticsUploadStatus&)>& done,
                 std::chrono::milliseconds timeout) const;
    /// Log lines the thread produced since the last call, to be written on the main thread.
    std::vector<LogEntry> TakeMessages();

private:
    static Options Clamped(Options options, std::vector<LogEntry>& messages);
#ifdef __EMSCRIPTEN__
    // The browser build: no threads; one fetch at a time, answered on the main thread, and a
    // timer for the back-off (analytics_uploader_web.cpp).
    void SendNext();
    void Answered(int status);
    void HandOverToBrowser() const;
    static void OnAnswer(struct emscripten_fetch_t* fetch);
    static void OnRetry(void* self);

    std::vector<LogEntry> messages_;  // before options_: filled while they are clamped
    const Options options_;
    std::deque<AnalyticsEvent> pending_;
    size_t inFlight_ = 0;  // the first events of pending_, posted and not yet answered
    AnalyticsUploadStatus status_;
    struct emscripten_fetch_t* fetch_ = nullptr;
    std::string body_;  // of the batch in flight
    double backOff_ = 0;
    bool failing_ = false;
    long retryTimer_ = 0;
#else
    void Run();
    void Report(LogLevel level, std::string message);

    std::vector<LogEntry> messages_;  // before options_: filled while they are clamped
    const Options options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<AnalyticsEvent> pending_;
    size_t inFlight_ = 0;  // the first events of pending_, posted and not yet answered
    AnalyticsUploadStatus status_;
    bool stop_ = false;
    std::atomic<bool> stopping_ = false;  // read by a transfer in flight
    std::thread thread_;
#endif
};

}  // namespace Platform
