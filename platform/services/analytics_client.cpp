/*
 * Logs numbered analytics events to a local queue, to an optional uploader and to observers.
 * Construction opens the files and works out where numbering goes on; when an endpoint is
 * configured, the queue's unsent events wait in memory. Each logged event is numbered, appended to
 * the queue, then passed to the uploader or, before Initialize has made one, to that waiting list,
 * and observers hear of it last. Initialize moves the waiting list into the uploader. The uploader
 * holds a plain pointer to the cursor, so the cursor must outlive it.
 */
#include "platform/services/analytics_client.h"

#include <sys/stat.h>

#include <cassert>
#include <chrono>
#include <limits>

#include "platform/core/log.h"
#include "platform/services/analytics_cursor.h"
#include "platform/services/analytics_queue.h"
#include "platform/services/analytics_uploader.h"
#include "platform/services/device_id.h"
#include "platform/storage/durable_file.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Not owned: CurrentScope sets and restores it, and a client that is destroyed while current
// clears it.
AnalyticsClient* current = nullptr;

constexpr std::string_view kFolder = "analytics";
constexpr std::string_view kQueueFolder = "queue";
constexpr std::string_view kLegacyQueueFile = "events.jsonl";  // the single file of old versions
constexpr std::string_view kCursorFile = "sent.json";
constexpr std::string_view kDeviceFile = "device_id";

bool IsHttpUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

// The client's folders are folders of its own: a link planted in place of one would send its
// files elsewhere. It is damage, moved aside, and a real folder is made in its place.
void KeepOwnFolder(const fs::path& folder) {
    struct stat st {};
    // lstat looks at the link itself, where stat would report on its target. A folder that does
    // not exist yet fails here and needs nothing.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return;
    std::string error;
    const fs::path aside = MoveAside(folder, ".damaged-", error);
    Log::Error("Analytics folder \"" + folder.string() + "\" is a symbolic link, never followed" +
               (aside.empty() ? " (it cannot be moved aside: " + error + ")"
                              : "; it is kept aside as \"" + aside.string() + "\""));
}

// Wall-clock time can jump backwards when the system clock is set, so the order of events rests on
// their sequence numbers, not on this.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Events waiting for an upload that has not started yet (before Initialize).
struct AnalyticsClient::PendingUpload {
    // In sequence order: what the queue had unsent on opening, then the events logged since.
    std::vector<AnalyticsEvent> events;
};

AnalyticsClient::AnalyticsClient(Config config)
    : config_(std::move(config)), observers_(std::make_shared<AnalyticsObservers>()) {
    // From here on, a non-null pendingUpload_ means that an upload is wanted but has not started;
    // Initialize and Emit both test for that.
    const bool wantsUpload = !config_.services.analyticsEndpoint.empty();
    if (wantsUpload) pendingUpload_ = std::make_unique<PendingUpload>();
    if (config_.dataFolder.empty()) {
        // Without a data folder there is no queue_ and the cursor lives in memory, so numbering
        // starts at 1 and the device identifier lasts for this client only. An upload is still
        // possible.
        cursor_ = std::make_unique<AnalyticsCursor>(fs::path());
        deviceId_ = MakeRandomHexId(16);
        return;
    }
    const fs::path folder = config_.dataFolder / kFolder;
    // The outer folder comes first, since the queue folder's path runs through it.
    KeepOwnFolder(folder);
    KeepOwnFolder(folder / kQueueFolder);
    deviceId_ = LoadOrMakeDeviceId(folder / kDeviceFile, config_.durable);
    cursor_ = std::make_unique<AnalyticsCursor>(folder / kCursorFile, config_.durable);
    sentOnOpening_ = cursor_->SentUpTo();
    AnalyticsQueue::Options queue;
    queue.folder = folder / kQueueFolder;
    queue.legacyFile = folder / kLegacyQueueFile;
    queue.syncEvery = config_.services.queueSyncEvery;
    queue.segmentBytes = config_.queueSegmentBytes;
    queue.maxBytes = config_.queueMaxBytes;
    queue.sync = config_.durable;
    // Without an endpoint nothing is ever sent, so no event needs to stay in memory, and the
    // oldest going over the cap is no loss to warn of.
    queue.keepUnsent = wantsUpload;
    queue.warnOnDrop = wantsUpload;
    queue_ = std::make_unique<AnalyticsQueue>(std::move(queue), *cursor_);
    // The baseline for Emit, which trims the events held for upload when this number rises. The
    // numbering below takes the highest of three sources: with 40 last in the queue, 45 confirmed
    // and a next number of 44, it goes on from 45 and the next event gets 46.
    droppedUpTo_ = queue_->DroppedUpTo();
    // A power loss can take unsynced events that were already sent; their numbers stay used.
    lastSequence_ = std::max({queue_->LastSequenceOnOpening(), sentOnOpening_,
                              cursor_->Next() > 0 ? cursor_->Next() - 1 : 0});
    if (wantsUpload) pendingUpload_->events = queue_->TakeUnsent();
}

AnalyticsClient::~AnalyticsClient() {
    // Synced before the wait on the network, so the events are on disk however that wait ends.
    if (queue_) queue_->Sync();
    uploader_.reset();  // waits a moment for the answer to a batch in flight
    ReportUploadMessages();
    if (current == this) current = nullptr;
}

AnalyticsClient& AnalyticsClient::DefaultInstance() {
    assert(current && "no analytics client is current");
    return *current;
}

AnalyticsClient* AnalyticsClient::DefaultInstanceOrNull() {
    return current;
}

// Scopes nest: each remembers the client it displaced, so they must end in the reverse order of
// their making.
AnalyticsClient::CurrentScope::CurrentScope(AnalyticsClient& client) : previous_(current) {
    current = &client;
}

AnalyticsClient::CurrentScope::~CurrentScope() {
    current = previous_;
}

void AnalyticsClient::SetAutomaticSessionTracking(bool enabled) {
    // Switching on what is already on keeps the running session's identifier; an empty session_ is
    // the off state.
    if (enabled == AutomaticSessionTracking()) return;
    session_ = enabled ? MakeRandomHexId(8) : std::string();
    if (logging_)
        Log::Info(enabled ? "Analytics: session tracking on" : "Analytics: session tracking off");
}

bool AnalyticsClient::Initialize() {
    return Initialize(config_.services.analyticsProjectKey);
}

bool AnalyticsClient::Initialize(std::string_view projectKey) {
    if (initialized_) {
        Log::Warning("Analytics client is already initialised; the call is ignored");
        return true;
    }
    if (!IsValidAnalyticsProjectKey(projectKey)) {
        Log::Error(
            "Analytics project key is not 32 lowercase hexadecimal characters; it is refused and "
            "events stay in the local queue");
        // Nothing has changed yet at this point, so a later call with a valid key can still start
        // the upload.
        return false;
    }
    // Set before the endpoint is looked at: a client whose endpoint is refused below still counts
    // as initialised and returns true.
    initialized_ = true;
    if (logging_) Log::Info("Analytics: initialised");
    if (!pendingUpload_) return true;

    const ServiceSettings& s = config_.services;
    if (!IsHttpUrl(s.analyticsEndpoint)) {
        Log::Error(
            "Analytics endpoint is not an http:// or https:// URL; events stay in the local queue");
        // With the list gone, Emit stops gathering events in memory for an upload that will not
        // start.
        pendingUpload_.reset();
        return true;
    }
    AnalyticsUploader::Options options;
    options.endpoint = s.analyticsEndpoint;
    options.projectKey = std::string(projectKey);
    options.deviceId = deviceId_;
    options.batchSize = s.uploadBatchSize;
    options.retrySeconds = s.uploadRetrySeconds;
    options.maxRetrySeconds = s.uploadMaxRetrySeconds;
    options.cursor = cursor_.get();
    uploader_ = std::make_unique<AnalyticsUploader>(std::move(options), sentOnOpening_,
                                                    std::move(pendingUpload_->events));
    // Its events have been moved out; from now on Emit hands new ones to uploader_.
    pendingUpload_.reset();
    if (logging_) Log::Info("Analytics: upload started");
    ReportUploadMessages();  // a clamped setting, at once
    return true;
}

void AnalyticsClient::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void AnalyticsClient::LogEvent(std::string_view name, const AnalyticsProperties& properties) {
    ReportUploadMessages();
    // The kept event and log line keep their room from one event to the next, so that an event
    // in a fight allocates nothing once warm. An event logged while one is being told (by an
    // observer or the log) gets its own.
    if (emitting_) {
        AnalyticsEvent event;
        std::string line;
        Emit(name, properties, event, line);
        return;
    }
    // Observers are handed keptEvent_ by reference, so an event logged from inside one must not
    // overwrite it; this flag sends such a call to the branch above.
    emitting_ = true;
    // A destructor clears the flag, so it is also cleared when Emit leaves by an exception.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{emitting_};
    Emit(name, properties, keptEvent_, keptLine_);
}

void AnalyticsClient::Emit(std::string_view name, const AnalyticsProperties& properties,
                           AnalyticsEvent& event, std::string& line) {
    // The event object may be reused, so every field is set again; the 0 stays if no number is
    // left to give.
    event.sequence = 0;
    event.name.assign(name);
    event.properties = properties;
    event.timeMs = NowMs();
    event.session = session_;
    if (logging_) {
        line.assign("Analytics: event \"");
        line.append(event.name);
        line.push_back('"');
        Log::Info(line);
    }
    // Numbers never wrap: past the last one, events reach the observers only.
    if (lastSequence_ + 1 >= kMaxAnalyticsSequence) {
        if (!reportedNumbersUsedUp_)
            Log::Error("Analytics sequence numbers are used up; events are no longer queued");
        reportedNumbersUsedUp_ = true;
        observers_->Notify(event);
        return;
    }
    // Reached while the new number is below kMaxAnalyticsSequence, so the highest one given is
    // kMaxAnalyticsSequence - 1.
    event.sequence = ++lastSequence_;
    if (queue_) {
        queue_->Append(event);
        // Appending can push the oldest events out of the queue. Those held for upload must go
        // too, or memory would grow past the queue's cap: when the mark moves from 100 to 250,
        // waiting events up to 250 are erased.
        if (queue_->DroppedUpTo() > droppedUpTo_) {
            droppedUpTo_ = queue_->DroppedUpTo();
            if (uploader_) uploader_->Forget(droppedUpTo_);
            if (pendingUpload_)
                std::erase_if(pendingUpload_->events,
                              [&](const AnalyticsEvent& e) { return e.sequence <= droppedUpTo_; });
        }
    }
    if (uploader_)
        uploader_->Push(event);
    else if (pendingUpload_)
        pendingUpload_->events.push_back(event);
    // Last, so that an event an observer logs in turn takes a higher number and lands behind this
    // one in the queue.
    observers_->Notify(event);
}

AnalyticsConnection AnalyticsClient::Subscribe(AnalyticsObservers::Observer observer) {
    return AnalyticsConnection(observers_, observers_->Add(std::move(observer)));
}

// True without a queue, as there is nothing to make durable.
bool AnalyticsClient::Flush() {
    ReportUploadMessages();
    return queue_ ? queue_->Sync() : true;
}

AnalyticsUploadStatus AnalyticsClient::UploadStatus() const {
    // Before an upload starts, or when none will, this is what earlier runs had confirmed, with no
    // failed attempts.
    return uploader_ ? uploader_->Status() : AnalyticsUploadStatus{.sentUpTo = sentOnOpening_};
}

bool AnalyticsClient::WaitForUpload(const std::function<bool(const AnalyticsUploadStatus&)>& done,
                                    std::chrono::milliseconds timeout) const {
    // With no upload thread the status cannot change while waiting, so the condition is tested
    // once and the timeout is not used.
    if (!uploader_) return done(UploadStatus());
    return uploader_->WaitFor(done, timeout);
}

bool AnalyticsClient::WaitUntilSent(uint64_t sequence, std::chrono::milliseconds timeout) const {
    return WaitForUpload([&](const AnalyticsUploadStatus& s) { return s.sentUpTo >= sequence; },
                         timeout);
}

fs::path AnalyticsClient::QueueFolder() const {
    return queue_ ? queue_->Folder() : fs::path();
}

// Passes the uploader's messages to the log on the caller's thread, which is why the logging calls
// come through here first.
void AnalyticsClient::ReportUploadMessages() {
    if (!uploader_) return;
    for (const LogEntry& entry : uploader_->TakeMessages())
        Log::Write(entry.level, entry.message);
}

}  // namespace Platform
