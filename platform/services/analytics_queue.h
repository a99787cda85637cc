#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_event.h"
#include "platform/storage/durable_file.h"

namespace Platform {

class AnalyticsCursor;

/// The event as one line of JSON (no line end): {"seq":1,"time":...,"name":"...",
/// "properties":{"level_id":3,"placement":"x2"},"session":"..."}. Integers stay JSON numbers and
/// texts JSON strings, so the value types survive.
std::string EncodeAnalyticsEvent(const AnalyticsEvent& event);

/// The event of one line; false with the reason in `error` when the line is not such an event
/// (a sequence number from 1 to below kMaxAnalyticsSequence).
bool DecodeAnalyticsEvent(std::string_view line, AnalyticsEvent& event, std::string& error);

/// The client's durable local queue: a folder of segments, each one JSON line per event, only
/// ever appended to.
///
/// Segments. A segment is named by the sequence number of its first event, 20 digits
/// ("00000000000000000001.jsonl"), so names sort in event order. Events go to the newest one;
/// once it holds `segmentBytes`, the next event starts a new one. A segment is removed once the
/// cursor says every event in it was sent (it ends where the next one begins, so nothing is read
/// to know that); while events cannot be sent and the segments hold more than `maxBytes`, the
/// oldest segments are removed, with one warning counting the events lost (the newest segment
/// always stays). Opening reads only the segments that hold unsent events, and the newest one
/// for the last number: its cost does not grow with the history sent.
///
/// Durability. Every event is written at once (a crash of the process loses nothing) and the
/// newest segment is synced after every `syncEvery` events and on Sync() (a power loss loses at
/// most the events since the last sync); a throwaway queue (`sync` off) is never synced. A write
/// that fails (a full disk) is cut back to the last line end before the next one, so a torn line
/// never swallows the next event; a segment that does not end with a line end on opening gets one,
/// so that a torn line stays a line of its own. Damaged lines are skipped with an error.
///
/// Hostile files. Segments are read through the data folder's one reader (ReadFileLines):
/// never through a link, a pipe or a device never opened, at most a little more than the cap
/// read. Such a segment is damage: reported, what was read of it kept, and moved aside to
/// "<segment>.damaged-<n>", so it is never appended to; a regular segment takes its place. A
/// segment named at or past the last sequence number there is is damage too. The folder must
/// be a folder of this user's.
///
/// The single file of earlier versions ("events.jsonl" beside the folder) is migrated on
/// opening: its unsent events are written into segments (at most `maxBytes` of them, the newest,
/// all kept until new events push the queue over the cap), the cursor's next number is raised
/// past its last event, and then it is removed.
/// Main thread only.
class AnalyticsQueue {
public:
    struct Options {
        std::filesystem::path folder;      // the segments
        std::filesystem::path legacyFile;  // the single file of earlier versions; may be empty
        int syncEvery = 8;
        size_t segmentBytes = 256 * 1024;
        size_t maxBytes = 4 * 1024 * 1024;
        /// Keep the unsent events read on opening for TakeUnsent (an upload will want them).
        bool keepUnsent = true;
        /// Warn when unsent events are dropped over `maxBytes` (off when nothing is ever sent).
        bool warnOnDrop = true;
        /// Sync what is written (off only for a throwaway save: every write is still made and
        /// checked, so a killed process loses nothing, but a power loss may).
        bool sync = true;
    };

    /// Opens (and creates, with its folders) the queue; `cursor` says what was sent and keeps
    /// where numbering goes on; it must outlive the queue. Trouble is logged; a queue that cannot
    /// be opened drops what is appended (with one error) and the game runs on.
    AnalyticsQueue(Options options, AnalyticsCursor& cursor);
    /// Sync().
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// The highest sequence number in the queue when it was opened (0: none).
    uint64_t LastSequenceOnOpening() const { return lastSequence_; }
    /// The events read on opening above the cursor's sent number, in order; the queue hands them
    /// over once (the list is empty afterwards).
    std::vector<AnalyticsEvent> TakeUnsent() { return std::move(unsent_); }

    /// Writes the event's line; syncs when `syncEvery` lines are unsynced. False when it could
    /// not be written.
    bool Append(const AnalyticsEvent& event);
    /// Makes every written line durable. False (with an error logged) when it could not.
    bool Sync();

    /// The highest sequence number dropped unsent over `maxBytes` (0: none), so that an upload
    /// can forget them too.
    uint64_t DroppedUpTo() const { return droppedUpTo_; }

    const std::filesystem::path& Folder() const { return options_.folder; }

private:
    struct Segment {
        uint64_t first = 0;  // from its name
        uint64_t bytes = 0;
    };

    std::filesystem::path SegmentFile(uint64_t first) const;
    size_t MaxSegmentBytes() const;
    bool KeepAside(const std::filesystem::path& file, const std::string& name,
                   const std::string& problem);
    void Migrate();
    void Read();
    // False when the segment was damage, kept aside.
    bool ReadSegment(const Segment& segment, bool keep, uint64_t keepAfter);
    void OpenNewest();
    bool StartSegment(uint64_t first);
    void Compact();

    const Options options_;
    AnalyticsCursor& cursor_;
    const FileOptions fileOptions_;
    std::vector<Segment> segments_;  // oldest first; the last one is written to
    int fd_ = -1;
    uint64_t written_ = 0;  // bytes of whole lines in the newest segment
    bool torn_ = false;     // a failed write may have left part of a line after `written_`
    int unsynced_ = 0;
    bool reportedWriteFailure_ = false;
    uint64_t lastSequence_ = 0;
    uint64_t droppedUpTo_ = 0;
    std::vector<AnalyticsEvent> unsent_;
};

}  // namespace Platform
