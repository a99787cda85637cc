/*
 * Delivers events to a list of observers and ties each subscription to a movable handle. List and
 * handle share one entry, whose `connected` flag Notify tests just before each call. The handle
 * holds the list weakly, so either may be destroyed first.
 */
#include "platform/services/analytics_connection.h"

#include <algorithm>
#include <utility>

namespace Platform {

void AnalyticsObservers::Notify(const AnalyticsEvent& event) const {
    // A snapshot, so that observers may subscribe and disconnect from inside the call.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot)
        if (entry->connected) entry->observer(event);
}

std::shared_ptr<AnalyticsObservers::Entry> AnalyticsObservers::Add(Observer observer) {
    auto entry = std::make_shared<Entry>();
    entry->observer = std::move(observer);
    entries_.push_back(entry);
    return entry;
}

void AnalyticsObservers::Remove(const std::shared_ptr<Entry>& entry) {
    entry->connected = false;
    std::erase(entries_, entry);
}

AnalyticsConnection::AnalyticsConnection(std::weak_ptr<AnalyticsObservers> list,
                                         std::shared_ptr<AnalyticsObservers::Entry> entry)
    : list_(std::move(list)), entry_(std::move(entry)) {}

AnalyticsConnection::AnalyticsConnection(AnalyticsConnection&& other) noexcept
    : list_(std::move(other.list_)), entry_(std::move(other.entry_)) {}

AnalyticsConnection& AnalyticsConnection::operator=(AnalyticsConnection&& other) noexcept {
    if (this != &other) {
        // The subscription held so far is ended first; overwriting the pointers alone would leave
        // its observer in the list.
        Disconnect();
        list_ = std::move(other.list_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void AnalyticsConnection::Disconnect() {
    if (!entry_) return;
    if (auto list = list_.lock()) list->Remove(entry_);
    // With the list gone Remove did not run, so the flag is cleared here too.
    entry_->connected = false;
    entry_.reset();
    list_.reset();
}

bool AnalyticsConnection::Connected() const {
    return entry_ && entry_->connected && !list_.expired();
}

}  // namespace Platform
