#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/analytics_connection.h"
#include "platform/services/analytics_event.h"
#include "platform/services/service_settings.h"

namespace Platform {

class AnalyticsCursor;
class AnalyticsQueue;
class AnalyticsUploader;

/// How far an upload has come.
struct AnalyticsUploadStatus {
    /// The highest sequence number the endpoint has confirmed.
    uint64_t sentUpTo = 0;
    /// POSTs that got no 2xx answer since the upload started.
    int failedAttempts = 0;
};

/// The product-analytics client.
///
/// Where the game reaches it. The application owns one client for its run and makes it the
/// default instance with a CurrentScope; game code calls AnalyticsClient::DefaultInstance().
/// Outside such a scope there is none, so every test starts clean.
///
/// Events. LogEvent numbers the event, stamps it with the wall clock (and the session, while
/// automatic session tracking is on), appends it to the durable local queue
/// "analytics/queue/" in the data folder (see AnalyticsQueue) and calls the observers.
/// Events are recorded whether or not the client was initialised. Numbers go on across runs and
/// never restart; with the device identifier they name an event for good, so that an endpoint
/// can drop the rare repeat (a batch resent after a kill).
///
/// Upload. When the services settings name an http:// or https:// endpoint and the client was
/// initialised with a valid project key, a thread of its own posts the unsent events in batches
/// (see AnalyticsUploader); the main thread never waits on the network. Without an endpoint the
/// queue stays local.
///
/// Files in the data folder: "analytics/queue/" (the queue's segments), "analytics/sent.json"
/// (how far the endpoint has confirmed, and the next number; see AnalyticsCursor),
/// "analytics/device_id". The single queue file of earlier versions, "analytics/events.jsonl",
/// is moved into the folder on opening. The project key is never written to the log or to these
/// files. Main thread only, except where noted.
class AnalyticsClient {
public:
    struct Config {
        /// The application's data folder; empty: nothing is kept on disk (tests of game code).
        std::filesystem::path dataFolder;
        ServiceSettings services;
        /// The queue's segment size and cap (see AnalyticsQueue): a few thousand fights of
        /// events kept while they cannot be sent.
        size_t queueSegmentBytes = 256 * 1024;
        size_t queueMaxBytes = 4 * 1024 * 1024;
        /// False for a throwaway save (a simulator's fresh one): its files are written and
        /// checked but never synced. The game's are always durable.
        bool durable = true;
    };

    explicit AnalyticsClient(Config config);
    /// Syncs the queue and stops the upload thread, waiting up to two seconds for the answer to a
    /// batch in flight (unanswered, it is sent again next run); a client that is the default
    /// instance stops being it.
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    /// The client made current by the innermost CurrentScope; asserts that there is one.
    static AnalyticsClient& DefaultInstance();
    static AnalyticsClient* DefaultInstanceOrNull();

    /// Makes `client` the default instance while it lives, then restores the one before.
    class CurrentScope {
    public:
        explicit CurrentScope(AnalyticsClient& client);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        AnalyticsClient* previous_;
    };

    /// The client's own informational log lines ("Analytics: ..."), off by default.
    void SetLogging(bool enabled) { logging_ = enabled; }
    bool Logging() const { return logging_; }

    /// While on, events carry the current session's identifier, a new one made each time
    /// tracking is switched on. Off by default. No event of its own is logged.
    void SetAutomaticSessionTracking(bool enabled);
    bool AutomaticSessionTracking() const { return !session_.empty(); }
    const std::string& SessionId() const { return session_; }

    /// Initialises with the project key of the services settings.
    bool Initialize();
    /// Initialises with `projectKey`, which must be 32 lowercase hexadecimal characters; any
    /// other key is refused with an error (the key itself is never logged), and the client keeps
    /// recording locally without upload. Once initialised, further calls are ignored with a
    /// warning. Starts the upload when an endpoint is set.
    bool Initialize(std::string_view projectKey);
    bool IsInitialized() const { return initialized_; }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const AnalyticsProperties& properties);

    /// The device identifier, made once and kept in the data folder.
    const std::string& DeviceId() const { return deviceId_; }

    /// Calls `observer` for every event logged from now on, while the connection lives.
    [[nodiscard]] AnalyticsConnection Subscribe(AnalyticsObservers::Observer observer);

    /// Makes every queued event durable (the orderly quit; the destructor does it too).
    bool Flush();

    /// The sequence number of the last event logged (also in earlier runs); 0 when none.
    uint64_t LastSequence() const { return lastSequence_; }
    /// Whether an upload thread runs.
    bool IsUploading() const { return uploader_ != nullptr; }
    /// How far the upload has come (before it starts: the confirmed events of earlier runs).
    AnalyticsUploadStatus UploadStatus() const;
    /// Blocks until `done` holds for the upload status, at most `timeout`; whether it held.
    /// For tests and tools, never for a frame.
    bool WaitForUpload(const std::function<bool(const AnalyticsUploadStatus&)>& done,
                       std::chrono::milliseconds timeout) const;
    /// WaitForUpload until every event up to `sequence` is confirmed.
    bool WaitUntilSent(uint64_t sequence, std::chrono::milliseconds timeout) const;

    /// The queue's folder of segments; empty when nothing is kept on disk.
    std::filesystem::path QueueFolder() const;

    /// Writes what the upload thread reported to the log; LogEvent and Flush do it too.
    void ReportUploadMessages();

private:
    struct PendingUpload;

    /// Numbers, queues, uploads and tells the observers of one event, built in `event`.
    void Emit(std::string_view name, const AnalyticsProperties& properties, AnalyticsEvent& event,
              std::string& line);

    Config config_;
    std::unique_ptr<PendingUpload> pendingUpload_;
    std::unique_ptr<AnalyticsCursor> cursor_;  // before the queue and the upload that use it
    std::unique_ptr<AnalyticsQueue> queue_;
    std::unique_ptr<AnalyticsUploader> uploader_;
    std::shared_ptr<AnalyticsObservers> observers_;
    std::string deviceId_;
    std::string session_;
    uint64_t sentOnOpening_ = 0;
    uint64_t lastSequence_ = 0;
    uint64_t droppedUpTo_ = 0;
    bool reportedNumbersUsedUp_ = false;
    bool logging_ = false;
    bool initialized_ = false;
    AnalyticsEvent keptEvent_;
    std::string keptLine_;
    bool emitting_ = false;
};

}  // namespace Platform
