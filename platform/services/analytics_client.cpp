#include "platform/services/analytics_client.h"

#include <cassert>
#include <chrono>
#include <limits>

#include "platform/core/log.h"
#include "platform/services/analytics_queue.h"
#include "platform/services/analytics_uploader.h"
#include "platform/services/device_id.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

AnalyticsClient* current = nullptr;

constexpr std::string_view kFolder = "analytics";
constexpr std::string_view kQueueFile = "events.jsonl";
constexpr std::string_view kCursorFile = "sent.json";
constexpr std::string_view kDeviceFile = "device_id";

bool IsHttpUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Events waiting for an upload that has not started yet (before Initialize).
struct AnalyticsClient::PendingUpload {
    std::vector<AnalyticsEvent> events;
};

AnalyticsClient::AnalyticsClient(Config config)
    : config_(std::move(config)), observers_(std::make_shared<AnalyticsObservers>()) {
    const bool wantsUpload = !config_.services.analyticsEndpoint.empty();
    if (wantsUpload) pendingUpload_ = std::make_unique<PendingUpload>();
    if (config_.dataFolder.empty()) {
        deviceId_ = MakeRandomHexId(16);
        return;
    }
    const fs::path folder = config_.dataFolder / kFolder;
    deviceId_ = LoadOrMakeDeviceId(folder / kDeviceFile);
    sentOnOpening_ = ReadSentCursor(folder / kCursorFile);
    // Without an endpoint nothing is ever sent, so no event needs to stay in memory.
    queue_ = std::make_unique<AnalyticsQueue>(
        folder / kQueueFile, config_.services.queueSyncEvery,
        wantsUpload ? sentOnOpening_ : std::numeric_limits<uint64_t>::max());
    // A power loss can take unsynced events that were already sent; their numbers stay used.
    lastSequence_ = std::max(queue_->LastSequenceOnOpening(), sentOnOpening_);
    if (wantsUpload) pendingUpload_->events = queue_->TakeUnsent();
}

AnalyticsClient::~AnalyticsClient() {
    uploader_.reset();
    ReportUploadMessages();
    if (queue_) queue_->Sync();
    if (current == this) current = nullptr;
}

AnalyticsClient& AnalyticsClient::DefaultInstance() {
    assert(current && "no analytics client is current");
    return *current;
}

AnalyticsClient* AnalyticsClient::DefaultInstanceOrNull() {
    return current;
}

AnalyticsClient::CurrentScope::CurrentScope(AnalyticsClient& client) : previous_(current) {
    current = &client;
}

AnalyticsClient::CurrentScope::~CurrentScope() {
    current = previous_;
}

void AnalyticsClient::SetAutomaticSessionTracking(bool enabled) {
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
        return false;
    }
    initialized_ = true;
    if (logging_) Log::Info("Analytics: initialised");
    if (!pendingUpload_) return true;

    const ServiceSettings& s = config_.services;
    if (!IsHttpUrl(s.analyticsEndpoint)) {
        Log::Error(
            "Analytics endpoint is not an http:// or https:// URL; events stay in the local queue");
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
    if (!config_.dataFolder.empty())
        options.cursorFile = config_.dataFolder / kFolder / kCursorFile;
    uploader_ = std::make_unique<AnalyticsUploader>(std::move(options), sentOnOpening_,
                                                    std::move(pendingUpload_->events));
    pendingUpload_.reset();
    if (logging_) Log::Info("Analytics: upload started");
    return true;
}

void AnalyticsClient::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void AnalyticsClient::LogEvent(std::string_view name, const AnalyticsProperties& properties) {
    ReportUploadMessages();
    AnalyticsEvent event;
    event.sequence = ++lastSequence_;
    event.name = std::string(name);
    event.properties = properties;
    event.timeMs = NowMs();
    event.session = session_;
    if (logging_) Log::Info("Analytics: event \"" + event.name + "\"");
    if (queue_) queue_->Append(event);
    if (uploader_)
        uploader_->Push(event);
    else if (pendingUpload_)
        pendingUpload_->events.push_back(event);
    observers_->Notify(event);
}

AnalyticsConnection AnalyticsClient::Subscribe(AnalyticsObservers::Observer observer) {
    return AnalyticsConnection(observers_, observers_->Add(std::move(observer)));
}

bool AnalyticsClient::Flush() {
    ReportUploadMessages();
    return queue_ ? queue_->Sync() : true;
}

uint64_t AnalyticsClient::SentUpTo() const {
    return uploader_ ? uploader_->SentUpTo() : sentOnOpening_;
}

bool AnalyticsClient::WaitUntilSent(uint64_t sequence, std::chrono::milliseconds timeout) const {
    if (!uploader_) return sentOnOpening_ >= sequence;
    return uploader_->WaitUntilSent(sequence, timeout);
}

fs::path AnalyticsClient::QueueFile() const {
    return queue_ ? queue_->File() : fs::path();
}

void AnalyticsClient::ReportUploadMessages() {
    if (!uploader_) return;
    for (const LogEntry& entry : uploader_->TakeMessages())
        Log::Write(entry.level, entry.message);
}

}  // namespace Platform
