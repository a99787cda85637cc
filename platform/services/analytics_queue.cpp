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
    if (ec != std::errc() || end != name.data() + kNameDigits) return 0;
    return first;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Calls `line` with each line of `file` (without its end) and its number from 1; a line longer
// than kMaxLineBytes comes as `tooLong` with no text. Streams, so memory stays small whatever
// the size. The errno of a failed open or read, else 0.
int ForEachLine(const fs::path& file,
                const std::function<void(std::string_view, size_t, bool tooLong)>& line) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    std::string text;
    bool skipping = false;
    size_t number = 0;
    char buffer[65536];
    int failure = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = errno;
            break;
        }
        if (n == 0) break;
        std::string_view chunk(buffer, static_cast<size_t>(n));
        while (!chunk.empty()) {
            const size_t end = chunk.find('\n');
            const std::string_view part = chunk.substr(0, end);
            if (!skipping) {
                if (text.size() + part.size() > kMaxLineBytes) {
                    skipping = true;
                    text.clear();
                } else {
                    text.append(part);
                }
            }
            if (end == std::string_view::npos) break;
            line(text, ++number, skipping);
            text.clear();
            skipping = false;
            chunk.remove_prefix(end + 1);
        }
    }
    ::close(fd);
    if (failure == 0 && (!text.empty() || skipping)) line(text, ++number, skipping);
    return failure;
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
        seq->get<uint64_t>() > kMaxAnalyticsSequence) {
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
    : options_(std::move(options)), cursor_(cursor) {
    std::string error;
    if (!MakeFoldersDurably(options_.folder, error)) {
        Log::Error("Analytics queue \"" + options_.folder.string() + "\" cannot be opened (" +
                   error + "); events are not kept");
        return;
    }
    Migrate();
    Read();
    OpenNewest();
}

AnalyticsQueue::~AnalyticsQueue() {
    Sync();
    if (fd_ >= 0) ::close(fd_);
}

fs::path AnalyticsQueue::SegmentFile(uint64_t first) const {
    std::string digits = std::to_string(first);
    return options_.folder / (std::string(kNameDigits - digits.size(), '0') + digits +
                              std::string(kSegmentExtension));
}

void AnalyticsQueue::Migrate() {
    const fs::path& legacy = options_.legacyFile;
    struct stat st {};
    if (legacy.empty() || ::lstat(legacy.c_str(), &st) != 0) return;
    const std::string name = "Analytics queue \"" + legacy.string() + "\"";
    if (!S_ISREG(st.st_mode)) {
        Log::Error(name + " cannot be read (not a regular file); its events are not sent");
        return;
    }
    // Its unsent lines as they are, the newest `maxBytes` of them.
    const uint64_t sentUpTo = cursor_.SentUpTo();
    struct Line {
        uint64_t sequence;
        std::string text;
    };
    std::deque<Line> kept;
    uint64_t keptBytes = 0, dropped = 0, last = 0;
    std::string error;
    const int failure =
        ForEachLine(legacy, [&](std::string_view text, size_t number, bool tooLong) {
            AnalyticsEvent event;
            if (!DecodeLine(name, text, number, tooLong, event)) return;
            last = std::max(last, event.sequence);
            if (event.sequence <= sentUpTo) return;
            kept.push_back({event.sequence, std::string(text)});
            keptBytes += text.size() + 1;
            while (keptBytes > options_.maxBytes) {
                keptBytes -= kept.front().text.size() + 1;
                kept.pop_front();
                ++dropped;
            }
        });
    if (failure != 0) {
        Log::Error(name + " cannot be read (" + std::strerror(failure) +
                   "); its events are not sent");
        return;
    }
    lastSequence_ = std::max(lastSequence_, last);
    if (dropped > 0 && options_.warnOnDrop)
        Log::Warning(name + " holds more than " + std::to_string(options_.maxBytes / 1024) +
                     " KB of unsent events; the oldest " + std::to_string(dropped) +
                     " events are dropped");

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
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        written = fd >= 0 && WriteAll(fd, text) && ::fdatasync(fd) == 0;
        if (!written) error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    // This run's events go to a segment of their own, which a repeated migration keeps.
    if (written) {
        const fs::path file = SegmentFile(last + 1);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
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
    if (::unlink(legacy.c_str()) == 0) SyncFolder(legacy.parent_path());
    SyncFolder(options_.folder);
}

void AnalyticsQueue::Read() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
        const uint64_t first = SegmentFirst(entry.path().filename().string());
        if (first == 0) continue;
        std::error_code sizeError;
        const uint64_t bytes = entry.file_size(sizeError);
        segments_.push_back({first, sizeError ? 0 : bytes});
    }
    std::sort(segments_.begin(), segments_.end(),
              [](const Segment& a, const Segment& b) { return a.first < b.first; });
    Compact();
    // Only segments with unsent events are read (all of them are, but the newest, after
    // Compact), and the newest for the last number.
    const uint64_t keepAfter = cursor_.SentUpTo();
    // An empty newest segment still tells that the numbers below its name are used.
    if (!segments_.empty()) lastSequence_ = std::max(lastSequence_, segments_.back().first - 1);
    for (size_t i = 0; i < segments_.size(); ++i)
        if (options_.keepUnsent || i + 1 == segments_.size())
            ReadSegment(segments_[i], options_.keepUnsent, keepAfter);
}

void AnalyticsQueue::ReadSegment(const Segment& segment, bool keep, uint64_t keepAfter) {
    const fs::path file = SegmentFile(segment.first);
    const std::string name = "Analytics queue \"" + file.string() + "\"";
    const int failure = ForEachLine(file, [&](std::string_view text, size_t number, bool tooLong) {
        AnalyticsEvent event;
        if (!DecodeLine(name, text, number, tooLong, event)) return;
        lastSequence_ = std::max(lastSequence_, event.sequence);
        if (keep && event.sequence > keepAfter) unsent_.push_back(std::move(event));
    });
    if (failure != 0)
        Log::Error(name + " cannot be read (" + std::strerror(failure) +
                   "); its events are not sent");
}

void AnalyticsQueue::OpenNewest() {
    if (segments_.empty()) {
        const uint64_t next = std::max({lastSequence_, cursor_.SentUpTo(),
                                        cursor_.Next() > 0 ? cursor_.Next() - 1 : 0}) +
                              1;
        StartSegment(next);
        return;
    }
    // Reopened rather than started: a segment is only ever appended to.
    const uint64_t first = segments_.back().first;
    segments_.pop_back();
    StartSegment(first);
}

bool AnalyticsQueue::StartSegment(uint64_t first) {
    const fs::path file = SegmentFile(first);
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Analytics queue \"" + file.string() + "\" cannot be opened (" +
                   std::strerror(errno) + "); events are not kept");
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    unsynced_ = 0;
    torn_ = false;
    written_ = 0;
    struct stat st {};
    if (::fstat(fd_, &st) == 0) written_ = static_cast<uint64_t>(st.st_size);
    // A torn last line stays a line of its own, so the next event starts clean.
    char lastByte = '\n';
    if (written_ > 0) {
        if (int rd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); rd >= 0) {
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
    SyncFolder(options_.folder);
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
    // The newest counts as full, as it soon is: the same segments stay whenever this runs.
    uint64_t total = options_.segmentBytes;
    for (size_t i = 0; i + 1 < segments_.size(); ++i)
        total += segments_[i].bytes;
    uint64_t dropped = 0;
    while (total > options_.maxBytes && segments_.size() > 1) {
        const Segment oldest = segments_[0];
        const uint64_t end = segments_[1].first - 1;
        if (!remove(oldest)) break;
        dropped += end - std::max(oldest.first - 1, sentUpTo);
        droppedUpTo_ = std::max(droppedUpTo_, end);
        total -= oldest.bytes;
        segments_.erase(segments_.begin());
    }
    if (dropped > 0 && options_.warnOnDrop)
        Log::Warning("Analytics queue holds more than " + std::to_string(options_.maxBytes / 1024) +
                     " KB of unsent events; the oldest " + std::to_string(dropped) +
                     " events are dropped");
}

bool AnalyticsQueue::Append(const AnalyticsEvent& event) {
    if (fd_ < 0) return false;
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
        if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) return failed("written");
        torn_ = false;
    }
    if (written_ >= options_.segmentBytes && Sync() && StartSegment(event.sequence)) {
        std::string error;
        if (!cursor_.RecordNext(event.sequence, error))
            Log::Error("Analytics upload cursor cannot be written (" + error + ")");
        Compact();
    }
    std::string line = EncodeAnalyticsEvent(event);
    line += '\n';
    // One write per line: with O_APPEND the line lands whole after the earlier ones.
    if (!WriteAll(fd_, line)) {
        torn_ = true;
        return failed("written");
    }
    reportedWriteFailure_ = false;
    written_ += line.size();
    segments_.back().bytes = written_;
    if (++unsynced_ >= options_.syncEvery) return Sync();
    return true;
}

bool AnalyticsQueue::Sync() {
    if (fd_ < 0 || unsynced_ == 0) return fd_ >= 0;
    if (::fdatasync(fd_) != 0) {
        Log::Error("Analytics queue \"" + SegmentFile(segments_.back().first).string() +
                   "\" cannot be synced (" + std::strerror(errno) + ")");
        return false;
    }
    unsynced_ = 0;
    NotifyDurableWrite();
    return true;
}

}  // namespace Platform
