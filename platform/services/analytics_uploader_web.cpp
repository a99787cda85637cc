// The web build's transport. Until the browser's fetch takes this place, nothing is posted:
// the events stay in the local queue (and in memory), to be sent by a later build.
#include "platform/services/analytics_uploader.h"

namespace Platform {

AnalyticsUploader::AnalyticsUploader(Options options, uint64_t sentUpTo,
                                     std::vector<AnalyticsEvent> unsent)
    : options_(Clamped(std::move(options), messages_)) {
    status_.sentUpTo = sentUpTo;
    for (AnalyticsEvent& e : unsent)
        pending_.push_back(std::move(e));
    messages_.push_back(
        {LogLevel::Warning, "Analytics upload has no transport in this build; events stay queued"});
}

AnalyticsUploader::~AnalyticsUploader() = default;

}  // namespace Platform
