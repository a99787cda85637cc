#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_event.h"

namespace Platform {

/// The event as one line of JSON (no line end): {"seq":1,"time":...,"name":"...",
/// "properties":{"level_id":3,"placement":"x2"},"session":"..."}. Integers stay JSON numbers and
/// texts JSON strings, so the value types survive.
std::string EncodeAnalyticsEvent(const AnalyticsEvent& event);

/// The event of one line; false with the reason in `error` when the line is not such an event.
bool DecodeAnalyticsEvent(std::string_view line, AnalyticsEvent& event, std::string& error);

/// The client's durable local queue: one JSON line per event, only ever appended to.
///
/// Every event is written to the file at once (a crash of the process loses nothing) and the
/// file is synced after every `syncEvery` events and on Sync() (a power loss loses at most the
/// events since the last sync). Earlier lines are never rewritten, so a torn write can only
/// damage the last line; on opening, a file that does not end with a line end gets one first, so
/// that the damaged line stays a line of its own. Damaged lines are skipped with an error.
/// Main thread only.
class AnalyticsQueue {
public:
    /// Opens (and creates, with its folders) `file`; reads it to find the last sequence number
    /// and keeps the events after `keepAfter` for Unsent(). Trouble is logged; a queue that
    /// cannot be opened drops what is appended (with one error) and the game runs on.
    AnalyticsQueue(std::filesystem::path file, int syncEvery, uint64_t keepAfter);
    /// Sync().
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// The highest sequence number in the file when it was opened (0: none).
    uint64_t LastSequenceOnOpening() const { return lastSequence_; }
    /// The events read on opening with a sequence number above `keepAfter`, in file order; the
    /// queue hands them over once (the list is empty afterwards).
    std::vector<AnalyticsEvent> TakeUnsent() { return std::move(unsent_); }

    /// Writes the event's line; syncs when `syncEvery` lines are unsynced. False when it could
    /// not be written.
    bool Append(const AnalyticsEvent& event);
    /// Makes every written line durable. False (with an error logged) when it could not.
    bool Sync();

    const std::filesystem::path& File() const { return file_; }

private:
    void Read(uint64_t keepAfter);
    void Open();

    std::filesystem::path file_;
    int syncEvery_;
    int fd_ = -1;
    int unsynced_ = 0;
    bool reportedWriteFailure_ = false;
    uint64_t lastSequence_ = 0;
    std::vector<AnalyticsEvent> unsent_;
};

}  // namespace Platform
