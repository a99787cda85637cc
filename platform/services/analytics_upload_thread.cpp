// The native transport: libcurl on the uploader's own thread.
#include "platform/services/analytics_uploader.h"

#include <curl/curl.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/analytics_cursor.h"
#include "platform/services/analytics_queue.h"

namespace Platform {
namespace {

using nlohmann::json;

// call_once lets several uploaders be created while the global setup, which must come before other
// libcurl use, runs a single time.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The full byte count tells libcurl that the data was consumed; a smaller number would fail the
// transfer. Without a write callback the body would go to stdout.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A non-zero return makes curl_easy_perform give up. The flag is atomic because this runs during a
// transfer, when mutex_ is not held.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

struct Answer {
    long status = 0;      // the HTTP status; 0 when none came
    std::string failure;  // why none came
};

}  // namespace

// Clamped gets messages_ while options_ is being initialised, so messages_ must be declared before
// options_. The thread starts last and finds pending_ and status_ already filled.
AnalyticsUploader::AnalyticsUploader(Options options, uint64_t sentUpTo,
                                     std::vector<AnalyticsEvent> unsent)
    : options_(Clamped(std::move(options), messages_)) {
    status_.sentUpTo = sentUpTo;
    for (AnalyticsEvent& e : unsent)
        pending_.push_back(std::move(e));
    InitCurlOnce();  // on the main thread, before any transfer
    thread_ = std::thread([this] { Run(); });
}

// Shutdown has two steps: stop_ prevents another batch but lets the current one finish within
// exitWait, then stopping_ aborts what is still running so that join returns soon.
AnalyticsUploader::~AnalyticsUploader() {
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
        changed_.notify_all();
        // The endpoint may have taken the batch in flight already: its answer is worth a short
        // wait, or the next start sends it again.
        changed_.wait_for(lock, options_.exitWait, [&] { return inFlight_ == 0; });
    }
    stopping_ = true;
    changed_.notify_all();
    thread_.join();
}

// Events must arrive in rising sequence order: Run reports a whole batch as sent by its last
// number.
void AnalyticsUploader::Push(AnalyticsEvent event) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(event));
    }
    changed_.notify_all();
}

void AnalyticsUploader::Forget(uint64_t sequence) {
    std::lock_guard lock(mutex_);
    // The batch in flight stays, because Run later erases that many events from the front. With 5
    // to 12 pending and three in flight, Forget(9) keeps 5, 6 and 7 and erases 8 and 9.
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

// `done` runs with mutex_ held, so it must not call back into methods that lock it. The result is
// false if the timeout passes with `done` still false.
bool AnalyticsUploader::WaitFor(const std::function<bool(const AnalyticsUploadStatus&)>& done,
                                std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(status_); });
}

std::vector<LogEntry> AnalyticsUploader::TakeMessages() {
    std::lock_guard lock(mutex_);
    return std::move(messages_);
}

// Takes mutex_ itself; code in Run that already holds the lock pushes to messages_ directly.
void AnalyticsUploader::Report(LogLevel level, std::string message) {
    std::lock_guard lock(mutex_);
    messages_.push_back({level, std::move(message)});
}

void AnalyticsUploader::Run() {
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");  // no waiting for a 100 Continue
    headers = curl_slist_append(headers, ("X-Project-Key: " + options_.projectKey).c_str());
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, options_.endpoint.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // Only the endpoint's own scheme: no redirect to another place or protocol.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for its timeouts, which would be unsafe in a process
        // with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
        // Progress callbacks are off by default; without this AbortWhenStopping would never be
        // called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    } else {
        Report(LogLevel::Error,
               "Analytics upload cannot start (no HTTP client); events stay "
               "in the local queue");
    }

    auto post = [&](const std::string& body) {
        Answer answer;
        // libcurl keeps only the pointer, so `body` must live until curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        CURLcode rc = curl_easy_perform(curl);
        if (rc == CURLE_OK)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        else
            answer.failure = curl_easy_strerror(rc);
        return answer;
    };

    double backOff = options_.retrySeconds;
    bool failing = false;
    std::unique_lock lock(mutex_);
    while (curl) {
        changed_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (stop_) break;
        // Must be at least 1, since pending_[count - 1] is read below.
        const size_t count = std::min(pending_.size(), static_cast<size_t>(options_.batchSize));
        std::string body = "{\"device\":" + json(options_.deviceId).dump() + ",\"events\":[";
        for (size_t i = 0; i < count; ++i)
            body += (i ? "," : "") + EncodeAnalyticsEvent(pending_[i]);
        body += "]}";
        const uint64_t last = pending_[count - 1].sequence;
        // Set before unlocking, so that Forget and the destructor see the batch as soon as they
        // can take the lock.
        inFlight_ = count;
        lock.unlock();

        Answer answer = post(body);
        // A redirect or an error status such as 404 counts as a failure, just like no answer, and
        // the same events are tried again.
        const bool sent = answer.status >= 200 && answer.status < 300;
        std::string cursorError;
        // Recorded without the lock, so Push need not wait for it, and before the events leave
        // pending_.
        if (sent && options_.cursor && !options_.cursor->RecordSent(last, cursorError))
            Report(LogLevel::Error, "Analytics upload cursor cannot be written (" + cursorError +
                                        "); sent events may be sent again next run");

        lock.lock();
        inFlight_ = 0;
        changed_.notify_all();
        if (sent) {
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(count));
            status_.sentUpTo = last;
            if (failing) messages_.push_back({LogLevel::Info, "Analytics upload works again"});
            failing = false;
            backOff = options_.retrySeconds;
            changed_.notify_all();
            continue;
        }
        if (stop_) break;  // an abandoned transfer is no failure of the endpoint
        if (!failing)
            messages_.push_back(
                {LogLevel::Warning,
                 "Analytics upload failed (" +
                     (answer.failure.empty() ? "answer " + std::to_string(answer.status)
                                             : answer.failure) +
                     "); events stay queued and are sent again later"});
        failing = true;
        ++status_.failedAttempts;
        changed_.notify_all();
        // Clamped seconds, so this is a sane count of milliseconds.
        const std::chrono::milliseconds wait(static_cast<int64_t>(backOff * 1000));
        changed_.wait_for(lock, wait, [&] { return stop_; });
        // Doubles up to the cap: 5 seconds with a cap of 60 gives 5, 10, 20, 40, 60. A cap below
        // retrySeconds is ignored, so the wait never shrinks.
        backOff = std::min(backOff * 2, std::max(options_.maxRetrySeconds, options_.retrySeconds));
    }
    lock.unlock();
    // The handle only points to this list, so it is freed once no transfer can follow.
    curl_slist_free_all(headers);
    if (curl) curl_easy_cleanup(curl);
}

}  // namespace Platform
