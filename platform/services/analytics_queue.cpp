#include "platform/services/analytics_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/analytics_cursor.h"
#include "platform/storage/durable_file.h"
#include "platform/storage/durable_hook.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The largest uint64_t has 20 digits, so zero-padded names of this width sort in number order.
constexpr size_t kNameDigits = 20;
constexpr std::string_view kSegmentExtension = ".jsonl";
// Far above any event the game logs; a longer line is damage and is skipped unread.
constexpr size_t kMaxLineBytes = 64 * 1024;

// The first sequence number a segment's file name gives; 0 when it is no segment's name.
uint64_t SegmentFirst(const std::string& name) {
    if (name.size() != kNameDigits + kSegmentExtension.size() ||
        name.compare(kNameDigits, std::string::npos, kSegmentExtension) != 0)
        return 0;
    uint64_t first = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + kNameDigits, first);
    // from_chars stops at the first character that is no digit, so the end test refuses a name
    // with a letter among its 20 characters, and `ec` refuses a number too large for uint64_t.
    // Twenty zeros give 0 and so name no segment either.
    if (ec != std::errc() || end != name.data() + kNameDigits) return 0;
    return first;
}

bool SyncFolder(const fs::path& folder, bool sync) {
    if (!sync) return true;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A segment holds a little more than its size (the last line); far more is damage, and so is a
// file of earlier versions over this.
constexpr size_t kMaxLegacyBytes = 64 * 1024 * 1024;

// An amount of the queue as a warning names it.
std::string Kb(uint64_t bytes) {
    if (bytes < 10 * 1024) return std::to_string(bytes) + " bytes";
    return std::to_string((bytes + 512) / 1024) + " KB";
}

// The event on a queue line; false for a blank line, and for a damaged one after logging it.
bool DecodeLine(const std::string& queue, std::string_view text, size_t number, bool tooLong,
                AnalyticsEvent& event) {
    if (text.empty() && !tooLong) return false;
    std::string error;
    if (tooLong) error = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
    if (tooLong || !DecodeAnalyticsEvent(text, event, error)) {
        Log::Error(queue + ": line " + std::to_string(number) + " is damaged (" + error +
                   ") and is skipped");
        return false;
    }
    return true;
}

}  // namespace

std::string EncodeAnalyticsEvent(const AnalyticsEvent& event) {
    json properties = json::object();
    for (const auto& [key, value] : event.properties) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            properties[key] = *i;
        else
            properties[key] = std::get<std::string>(value);
    }
    json line = {{"seq", event.sequence},
                 {"time", event.timeMs},
                 {"name", event.name},
                 {"properties", std::move(properties)}};
    // Left out when empty; decoding a line without the key leaves the session empty, so the event
    // comes back equal.
    if (!event.session.empty()) line["session"] = event.session;
    // Invalid UTF-8 in a name or value is replaced rather than refused: the event is kept.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool DecodeAnalyticsEvent(std::string_view text, AnalyticsEvent& event, std::string& error) {
    json line = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (line.is_discarded() || !line.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto seq = line.find("seq");
    auto time = line.find("time");
    auto name = line.find("name");
    auto properties = line.find("properties");
    if (seq == line.end() || !seq->is_number_unsigned() || seq->get<uint64_t>() == 0 ||
        seq->get<uint64_t>() >= kMaxAnalyticsSequence) {
        error = "no sequence number";
        return false;
    }
    if (name == line.end() || !name->is_string()) {
        error = "no event name";
        return false;
    }
    if (time == line.end() || !time->is_number_integer()) {
        error = "no time";
        return false;
    }
    AnalyticsEvent out;
    out.sequence = seq->get<uint64_t>();
    out.timeMs = time->get<int64_t>();
    out.name = name->get<std::string>();
    if (properties != line.end()) {
        if (!properties->is_object()) {
            error = "properties are not an object";
            return false;
        }
        for (const auto& [key, value] : properties->items()) {
            if (value.is_string()) {
                out.properties.emplace(key, value.get<std::string>());
            } else if (value.is_number_integer() &&
                       value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                       value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
                out.properties.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
            } else {
                error = "property \"" + key + "\" is neither a 32-bit integer nor a text";
                return false;
            }
        }
    }
    if (auto session = line.find("session"); session != line.end()) {
        if (!session->is_string()) {
            error = "session is not a text";
            return false;
        }
        out.session = session->get<std::string>();
    }
    event = std::move(out);
    return true;
}

AnalyticsQueue::AnalyticsQueue(Options options, AnalyticsCursor& cursor)
    : options_(std::move(options)),
      cursor_(cursor),
      fileOptions_{.followLinks = false, .sync = options_.sync} {
    std::string error;
    if (!MakeFoldersDurably(options_.folder, error, fileOptions_) ||
        !IsOwnFolder(options_.folder, error)) {
        Log::Error("Analytics queue \"" + options_.folder.string() + "\" cannot be opened (" +
                   error + "); events are not kept");
        return;
    }
    Migrate();
    Read();
    OpenNewest();
}

AnalyticsQueue::~AnalyticsQueue() {
    // Closing a file does not sync it, so the lines since the last sync are made durable first.
    Sync();
    if (fd_ >= 0) ::close(fd_);
}

fs::path AnalyticsQueue::SegmentFile(uint64_t first) const {
    // 257 becomes seventeen zeros, "257" and the extension. A uint64_t has at most 20 digits, so
    // the subtraction below cannot wrap.
    std::string digits = std::to_string(first);
    return options_.folder / (std::string(kNameDigits - digits.size(), '0') + digits +
                              std::string(kSegmentExtension));
}

size_t AnalyticsQueue::MaxSegmentBytes() const {
    // A segment ends with the line that took it over its size.
    return std::max(options_.segmentBytes, options_.maxBytes) + kMaxLineBytes;
}

bool AnalyticsQueue::KeepAside(const fs::path& file, const std::string& name,
                               const std::string& problem) {
    std::string error;
    const fs::path aside = MoveAside(file, ".damaged-", error);
    if (aside.empty()) {
        Log::Error(name + " is damaged (" + problem + ") and cannot be kept aside (" + error +
                   "); it is skipped");
        return false;
    }
    Log::Error(name + " is damaged (" + problem + "); it is kept aside as \"" + aside.string() +
               "\" and skipped");
    return true;
}

void AnalyticsQueue::Migrate() {
    const fs::path& legacy = options_.legacyFile;
    struct stat st {};
    if (legacy.empty() || ::lstat(legacy.c_str(), &st) != 0) return;
    const std::string name = "Analytics queue \"" + legacy.string() + "\"";
    // Its unsent lines as they are, the newest `maxBytes` of them.
    const uint64_t sentUpTo = cursor_.SentUpTo();
    struct Line {
        uint64_t sequence;
        std::string text;
    };
    std::deque<Line> kept;
    uint64_t keptBytes = 0, dropped = 0, droppedBytes = 0, last = 0;
    std::string error;
    const ReadStatus status = ReadFileLines(
        legacy, kMaxLegacyBytes, kMaxLineBytes,
        [&](std::string_view text, size_t number, bool tooLong) {
            AnalyticsEvent event;
            if (!DecodeLine(name, text, number, tooLong, event)) return;
            last = std::max(last, event.sequence);
            if (event.sequence <= sentUpTo) return;
            kept.push_back({event.sequence, std::string(text)});
            keptBytes += text.size() + 1;
            while (keptBytes > options_.maxBytes) {
                keptBytes -= kept.front().text.size() + 1;
                droppedBytes += kept.front().text.size() + 1;
                kept.pop_front();
                ++dropped;
            }
        },
        error, fileOptions_);
    if (status == ReadStatus::Missing) return;
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) {
        Log::Error(name + " cannot be read (" + error + "); its events are not sent");
        return;
    }
    if (status == ReadStatus::TooLarge)
        Log::Error(name + " is damaged (" + error + "); what lies past that is not sent");
    lastSequence_ = std::max(lastSequence_, last);
    if (dropped > 0 && options_.warnOnDrop)
        Log::Warning(name + ": its oldest " + std::to_string(dropped) + " unsent events (" +
                     Kb(droppedBytes) + ") do not fit in the queue's " + Kb(options_.maxBytes) +
                     " and are dropped");

    // Segments of an earlier, interrupted migration are made again.
    auto removeMigrated = [&] {
        std::error_code ec;
        std::vector<fs::path> made;
        for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
            const uint64_t first = SegmentFirst(entry.path().filename().string());
            if (first != 0 && first <= last) made.push_back(entry.path());
        }
        for (const fs::path& file : made)
            fs::remove(file, ec);
    };
    removeMigrated();
    bool written = true;
    while (!kept.empty() && written) {
        const uint64_t first = kept.front().sequence;
        std::string text;
        while (!kept.empty() && (text.empty() || text.size() < options_.segmentBytes)) {
            text += kept.front().text;
            text += '\n';
            kept.pop_front();
        }
        const fs::path file = SegmentFile(first);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        written = fd >= 0 && WriteAll(fd, text) && (!options_.sync || ::fdatasync(fd) == 0);
        if (!written) error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    // This run's events go to a segment of their own, which a repeated migration keeps.
    if (written) {
        const fs::path file = SegmentFile(last + 1);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        written = fd >= 0;
        if (!written) error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    if (written) written = cursor_.RecordNext(last + 1, error);
    if (!written) {
        // This run's events then start a segment of their own after the file's.
        removeMigrated();
        Log::Error(name + " cannot be moved into \"" + options_.folder.string() + "\" (" + error +
                   "); it is kept and moved on the next start");
        return;
    }
    if (::unlink(legacy.c_str()) == 0) SyncFolder(legacy.parent_path(), options_.sync);
    SyncFolder(options_.folder, options_.sync);
}

void AnalyticsQueue::Read() {
    std::error_code ec;
    std::vector<uint64_t> beyond;  // named at or past the last number there is
    for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
        const uint64_t first = SegmentFirst(entry.path().filename().string());
        if (first == 0) continue;
        if (first >= kMaxAnalyticsSequence) {
            beyond.push_back(first);
            continue;
        }
        std::error_code sizeError;
        const uint64_t bytes = entry.symlink_status(sizeError).type() == fs::file_type::regular
                                   ? entry.file_size(sizeError)
                                   : 0;
        segments_.push_back({first, sizeError ? 0 : bytes});
    }
    // No event can be numbered there: damage, whose sound events still count.
    for (uint64_t first : beyond) {
        const fs::path file = SegmentFile(first);
        ReadSegment({first, 0}, options_.keepUnsent, cursor_.SentUpTo());
        KeepAside(
            file, "Analytics queue \"" + file.string() + "\"",
            "named past the last sequence number, " + std::to_string(kMaxAnalyticsSequence - 1));
    }
    std::sort(segments_.begin(), segments_.end(),
              [](const Segment& a, const Segment& b) { return a.first < b.first; });
    Compact();
    // Only segments with unsent events are read (all of them are, but the newest, after
    // Compact), and the newest for the last number.
    const uint64_t keepAfter = cursor_.SentUpTo();
    std::vector<Segment> sound;
    for (size_t i = 0; i < segments_.size(); ++i) {
        const bool newest = i + 1 == segments_.size();
        if ((options_.keepUnsent || newest) &&
            !ReadSegment(segments_[i], options_.keepUnsent, keepAfter))
            continue;  // kept aside
        sound.push_back(segments_[i]);
    }
    segments_ = std::move(sound);
    // An empty newest segment still tells that the numbers below its name are used.
    if (!segments_.empty()) lastSequence_ = std::max(lastSequence_, segments_.back().first - 1);
}

bool AnalyticsQueue::ReadSegment(const Segment& segment, bool keep, uint64_t keepAfter) {
    const fs::path file = SegmentFile(segment.first);
    const std::string name = "Analytics queue \"" + file.string() + "\"";
    std::string error;
    const ReadStatus status = ReadFileLines(
        file, MaxSegmentBytes(), kMaxLineBytes,
        [&](std::string_view text, size_t number, bool tooLong) {
            AnalyticsEvent event;
            if (!DecodeLine(name, text, number, tooLong, event)) return;
            lastSequence_ = std::max(lastSequence_, event.sequence);
            if (keep && event.sequence > keepAfter) unsent_.push_back(std::move(event));
        },
        error, fileOptions_);
    switch (status) {
        case ReadStatus::Ok:
        case ReadStatus::Missing:
            return true;
        case ReadStatus::NotRegular:
        case ReadStatus::TooLarge:
            // Never appended to again (a pipe would block, a link write elsewhere); what was
            // read of it counts.
            KeepAside(file, name, error);
            return false;
        case ReadStatus::Denied:
        case ReadStatus::Failed:
            break;
    }
    Log::Error(name + " cannot be read (" + error + "); its events are not sent");
    return true;
}

void AnalyticsQueue::OpenNewest() {
    if (segments_.empty()) {
        // The highest number known from any source, plus one. With a last number of 7, 9 sent and
        // a next number of 12, this is max(7, 9, 11) + 1 = 12. A next number of 0 is tested first,
        // as 0 - 1 would wrap to the largest uint64_t.
        const uint64_t next = std::max({lastSequence_, cursor_.SentUpTo(),
                                        cursor_.Next() > 0 ? cursor_.Next() - 1 : 0}) +
                              1;
        StartSegment(next);
        return;
    }
    // Reopened rather than started: a segment is only ever appended to.
    const uint64_t first = segments_.back().first;
    // Taken off because StartSegment adds it again, with its size measured anew.
    segments_.pop_back();
    StartSegment(first);
}

bool AnalyticsQueue::StartSegment(uint64_t first) {
    const fs::path file = SegmentFile(first);
    const std::string name = "Analytics queue \"" + file.string() + "\"";
    // Never through a link, never blocking on a pipe; what is there and no regular file is
    // damage, kept aside, and a regular file takes its place.
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0600);
    struct stat st {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (regular) break;
        const int e = fd >= 0 ? 0 : errno;
        if (fd >= 0) ::close(fd);
        fd = -1;
        struct stat there {};
        const bool damaged = ::lstat(file.c_str(), &there) == 0 && !S_ISREG(there.st_mode);
        if (!damaged || attempt == 1 ||
            !KeepAside(file, name,
                       S_ISLNK(there.st_mode) ? "a symbolic link" : "not a regular file")) {
            Log::Error(name + " cannot be opened (" +
                       std::string(e ? std::strerror(e) : "not a regular file") +
                       "); events are not kept");
            return false;
        }
        fd = ::open(file.c_str(), flags, 0600);
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    unsynced_ = 0;
    torn_ = false;
    written_ = static_cast<uint64_t>(st.st_size);
    // A torn last line stays a line of its own, so the next event starts clean.
    char lastByte = '\n';
    if (written_ > 0) {
        if (int rd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            rd >= 0) {
            if (::pread(rd, &lastByte, 1, static_cast<off_t>(written_ - 1)) != 1) lastByte = '\n';
            ::close(rd);
        }
    }
    if (lastByte != '\n' && WriteAll(fd_, "\n")) {
        ++written_;
        ++unsynced_;
    }
    segments_.push_back({first, written_});
    // The file's entry in its folder must be durable before anything synced into it counts.
    SyncFolder(options_.folder, options_.sync);
    return true;
}

void AnalyticsQueue::Compact() {
    const uint64_t sentUpTo = cursor_.SentUpTo();
    auto remove = [&](const Segment& segment) {
        const fs::path file = SegmentFile(segment.first);
        if (::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
        Log::Error("Analytics queue \"" + file.string() + "\" cannot be removed (" +
                   std::strerror(errno) + ")");
        return false;
    };
    // A segment ends where the next one begins: every segment but the newest whose end is sent.
    while (segments_.size() > 1 && segments_[1].first - 1 <= sentUpTo && remove(segments_[0]))
        segments_.erase(segments_.begin());
    // The segments before the newest must fit: the newest, being written, may add up to one
    // more. The same segments stay whenever this runs (at a roll-over or on opening), and a
    // backlog that fits (one migrated from the single file of earlier versions) is kept whole.
    uint64_t total = 0;
    for (size_t i = 0; i + 1 < segments_.size(); ++i)
        total += segments_[i].bytes;
    uint64_t dropped = 0, droppedBytes = 0;
    while (total > options_.maxBytes && segments_.size() > 1) {
        const Segment oldest = segments_[0];
        const uint64_t end = segments_[1].first - 1;
        if (!remove(oldest)) break;
        dropped += end - std::max(oldest.first - 1, sentUpTo);
        droppedBytes += oldest.bytes;
        droppedUpTo_ = std::max(droppedUpTo_, end);
        total -= oldest.bytes;
        segments_.erase(segments_.begin());
    }
    if (dropped > 0 && options_.warnOnDrop)
        Log::Warning("Analytics queue: its oldest " + std::to_string(dropped) + " unsent events (" +
                     Kb(droppedBytes) + ") are dropped to keep it within " + Kb(options_.maxBytes));
}

// Events must come in rising sequence order: a new segment takes its name from the event that
// starts it, and Compact takes that name as the end of the one before.
bool AnalyticsQueue::Append(const AnalyticsEvent& event) {
    if (fd_ < 0) return false;
    // Logs the first failure and then stays quiet until a write succeeds, so a full disk does not
    // log once per event. Must be called right after the failed call, while errno is still its
    // own.
    auto failed = [&](const char* what) {
        if (!reportedWriteFailure_)
            Log::Error("Analytics queue \"" + SegmentFile(segments_.back().first).string() +
                       "\" cannot be " + what + " (" + std::strerror(errno) +
                       "); events are not kept");
        reportedWriteFailure_ = true;
        return false;
    };
    // What a failed write left of its line goes first, so that this line starts clean.
    if (torn_) {
        // `written_` counts whole lines only: if it is 500 and a failed write left the file at 530
        // bytes, the file is cut back to 500. If the cut fails, `torn_` stays set and the next
        // event tries it again.
        if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) return failed("written");
        torn_ = false;
    }
    // Sync comes first because StartSegment closes the old file and forgets its unsynced count. If
    // either fails, the event goes to the old segment, which then grows past `segmentBytes`, and
    // the next event tries again.
    if (written_ >= options_.segmentBytes && Sync() && StartSegment(event.sequence)) {
        std::string error;
        // A failure here does not stop the event: the new segment's name also carries the number.
        if (!cursor_.RecordNext(event.sequence, error))
            Log::Error("Analytics upload cursor cannot be written (" + error + ")");
        // Run after the change of segment, when the one just filled is no longer the newest and
        // may be removed.
        Compact();
    }
    std::string line = EncodeAnalyticsEvent(event);
    line += '\n';
    // One write per line: with O_APPEND the line lands whole after the earlier ones.
    if (!WriteAll(fd_, line)) {
        // Part of the line may have reached the file, and `written_` is not raised, so it still
        // marks where to cut.
        torn_ = true;
        return failed("written");
    }
    reportedWriteFailure_ = false;
    written_ += line.size();
    // Kept in step with the file, as Compact adds up these sizes once the segment is no longer the
    // newest.
    segments_.back().bytes = written_;
    // When the sync fails the count stays at or above `syncEvery`, so the next event calls Sync
    // again.
    if (++unsynced_ >= options_.syncEvery) return Sync();
    return true;
}

bool AnalyticsQueue::Sync() {
    if (fd_ < 0 || unsynced_ == 0) return fd_ >= 0;
    // A throwaway queue: written (a killed process loses nothing), never synced.
    if (options_.sync && ::fdatasync(fd_) != 0) {
        Log::Error("Analytics queue \"" + SegmentFile(segments_.back().first).string() +
                   "\" cannot be synced (" + std::strerror(errno) + ")");
        return false;
    }
    unsynced_ = 0;
    NotifyDurableWrite();
    return true;
}

}  // namespace Platform
