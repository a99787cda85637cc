#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/analytics_event.h"

namespace Platform {

/// Observers of logged events, called on the main thread inside the logging call, in the order
/// they subscribed. An observer that subscribes or disconnects during a call takes effect from
/// the next event.
class AnalyticsObservers {
public:
    using Observer = std::function<void(const AnalyticsEvent&)>;

    struct Entry {
        Observer observer;
        bool connected = true;
    };

    void Notify(const AnalyticsEvent& event) const;
    std::shared_ptr<Entry> Add(Observer observer);
    void Remove(const std::shared_ptr<Entry>& entry);
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<std::shared_ptr<Entry>> entries_;
};

/// Keeps one observer subscribed while it lives (RAII); movable, not copyable. Safe to outlive
/// the client it came from.
class AnalyticsConnection {
public:
    AnalyticsConnection() = default;
    AnalyticsConnection(std::weak_ptr<AnalyticsObservers> list,
                        std::shared_ptr<AnalyticsObservers::Entry> entry);
    AnalyticsConnection(AnalyticsConnection&& other) noexcept;
    AnalyticsConnection& operator=(AnalyticsConnection&& other) noexcept;
    AnalyticsConnection(const AnalyticsConnection&) = delete;
    AnalyticsConnection& operator=(const AnalyticsConnection&) = delete;
    ~AnalyticsConnection() { Disconnect(); }

    /// Ends the subscription; an ended one is fine.
    void Disconnect();
    bool Connected() const;

private:
    std::weak_ptr<AnalyticsObservers> list_;
    std::shared_ptr<AnalyticsObservers::Entry> entry_;
};

}  // namespace Platform
