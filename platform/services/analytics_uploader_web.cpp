// The analytics upload of the browser build: the batches, the answers that count as sent and the
// back-off of the threaded upload, on the page's one thread. Built only for the browser.

#include <emscripten/em_js.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/services/analytics_cursor.h"
#include "platform/services/analytics_queue.h"
#include "platform/services/analytics_uploader.h"

// Keeps the page's copy of the batch to post when the page is hidden (or an empty body: none),
// and posts it then with a keepalive fetch, which the browser completes after the page is gone.
// The browser caps keepalive bodies at 64 KB, so the copy is at most one batch of that size.
// clang-format off
EM_JS(void, tf_analytics_hand_over, (const char* url, const char* key, const char* body), {
    var page = globalThis;
    if (!page.tfAnalyticsHandOver) {
        page.tfAnalyticsHandOver = { url: "", key: "", body: "" };
        var post = function() {
            var h = page.tfAnalyticsHandOver;
            if (!h.body || !page.fetch) return;
            try {
                fetch(h.url, { method: "POST", keepalive: true, body: h.body, mode: "cors",
                               headers: { "Content-Type": "application/json",
                                          "X-Project-Key": h.key } }).catch(function() {});
            } catch (e) {
                // Too large or refused: the events stay queued for the next start.
            }
        };
        if (page.document) {
            page.document.addEventListener("visibilitychange", function() {
                if (page.document.visibilityState === "hidden") post();
            });
            page.addEventListener("pagehide", post);
        }
    }
    var h = page.tfAnalyticsHandOver;
    h.url = UTF8ToString(url);
    h.key = UTF8ToString(key);
    h.body = UTF8ToString(body);
});
// clang-format on

namespace Platform {
namespace {

using nlohmann::json;

// Below the browser's 64 KB for all keepalive bodies in flight.
constexpr size_t kHandOverBytes = 60 * 1024;

std::string BatchBody(const std::string& device, const std::deque<AnalyticsEvent>& events,
                      size_t count, size_t maxBytes) {
    std::string body = "{\"device\":" + json(device).dump() + ",\"events\":[";
    const size_t empty = body.size();
    for (size_t i = 0; i < count; ++i) {
        std::string event = EncodeAnalyticsEvent(events[i]);
        if (body.size() + event.size() + 3 > maxBytes) break;
        body += (body.size() > empty ? "," : "") + event;
    }
    if (body.size() == empty) return {};
    return body + "]}";
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(Options options, uint64_t sentUpTo,
                                     std::vector<AnalyticsEvent> unsent)
    : options_(Clamped(std::move(options), messages_)) {
    status_.sentUpTo = sentUpTo;
    backOff_ = options_.retrySeconds;
    for (AnalyticsEvent& e : unsent)
        pending_.push_back(std::move(e));
    SendNext();
}

AnalyticsUploader::~AnalyticsUploader() {
    if (retryTimer_) emscripten_clear_timeout(retryTimer_);
    // Closing a fetch in flight does not stop its request, whose answer would then be written
    // into freed memory: it is left to end, and its callback frees it.
    if (fetch_) fetch_->userData = nullptr;
    tf_analytics_hand_over("", "", "");
}

void AnalyticsUploader::Push(AnalyticsEvent event) {
    pending_.push_back(std::move(event));
    SendNext();
}

void AnalyticsUploader::Forget(uint64_t sequence) {
    auto from = pending_.begin() + static_cast<long>(inFlight_);
    auto to = from;
    while (to != pending_.end() && to->sequence <= sequence)
        ++to;
    pending_.erase(from, to);
    HandOverToBrowser();
}

AnalyticsUploadStatus AnalyticsUploader::Status() const {
    return status_;
}

bool AnalyticsUploader::WaitFor(const std::function<bool(const AnalyticsUploadStatus&)>& done,
                                std::chrono::milliseconds) const {
    // The answers come on this very thread, after the caller returns: waiting would never end.
    return done(status_);
}

std::vector<LogEntry> AnalyticsUploader::TakeMessages() {
    return std::move(messages_);
}

void AnalyticsUploader::HandOverToBrowser() const {
    const std::string body =
        BatchBody(options_.deviceId, pending_, pending_.size(), kHandOverBytes);
    tf_analytics_hand_over(options_.endpoint.c_str(), options_.projectKey.c_str(), body.c_str());
}

void AnalyticsUploader::SendNext() {
    HandOverToBrowser();
    if (fetch_ || retryTimer_ || pending_.empty()) return;
    const size_t count = std::min(pending_.size(), static_cast<size_t>(options_.batchSize));
    body_ = BatchBody(options_.deviceId, pending_, count, SIZE_MAX);
    inFlight_ = count;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;  // nothing kept in IndexedDB
    const char* headers[] = {"Content-Type", "application/json", "X-Project-Key",
                             options_.projectKey.c_str(), nullptr};
    attr.requestHeaders = headers;
    attr.requestData = body_.data();
    attr.requestDataSize = body_.size();
    attr.timeoutMSecs = 30000;
    attr.userData = this;
    attr.onsuccess = OnAnswer;
    attr.onerror = OnAnswer;
    // The headers and the body are copied into the request before this returns.
    fetch_ = emscripten_fetch(&attr, options_.endpoint.c_str());
    if (!fetch_) Answered(0);
}

void AnalyticsUploader::OnAnswer(emscripten_fetch_t* fetch) {
    auto* self = static_cast<AnalyticsUploader*>(fetch->userData);
    const int status = fetch->status;
    emscripten_fetch_close(fetch);
    if (!self) return;  // its uploader is gone
    self->fetch_ = nullptr;
    self->Answered(status);
}

void AnalyticsUploader::OnRetry(void* self) {
    auto* uploader = static_cast<AnalyticsUploader*>(self);
    uploader->retryTimer_ = 0;
    uploader->SendNext();
}

void AnalyticsUploader::Answered(int status) {
    const size_t count = inFlight_;
    inFlight_ = 0;
    body_.clear();
    if (status >= 200 && status < 300) {
        const uint64_t last = pending_[count - 1].sequence;
        std::string cursorError;
        if (options_.cursor && !options_.cursor->RecordSent(last, cursorError))
            Log::Error("Analytics upload cursor cannot be written (" + cursorError +
                       "); sent events may be sent again next run");
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(count));
        status_.sentUpTo = last;
        if (failing_) Log::Info("Analytics upload works again");
        failing_ = false;
        backOff_ = options_.retrySeconds;
        SendNext();
        return;
    }
    // The fetch API tells no reason for a failed request (offline, refused, blocked by CORS).
    if (!failing_)
        Log::Warning("Analytics upload failed (" +
                     (status == 0 ? std::string("no answer") : "answer " + std::to_string(status)) +
                     "); events stay queued and are sent again later");
    failing_ = true;
    ++status_.failedAttempts;
    retryTimer_ = emscripten_set_timeout(OnRetry, backOff_ * 1000, this);
    backOff_ = std::min(backOff_ * 2, std::max(options_.maxRetrySeconds, options_.retrySeconds));
    HandOverToBrowser();
}

}  // namespace Platform
