#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/storage/durable_file.h"

namespace Platform {

/// The limit of sequence numbers: the largest integer every JSON reader keeps exactly. Events
/// are numbered below it; a number read from a file at or above it is damage (so a planted or
/// corrupted number there never stops analytics for good), and numbering never wraps.
inline constexpr uint64_t kMaxAnalyticsSequence = (uint64_t{1} << 53) - 1;

/// How far the upload has come and where numbering goes on, kept in `file` as
/// {"sentUpTo": n, "next": m}: the highest sequence number the endpoint confirmed, and a floor
/// for the next number to give (so numbering never restarts, even when every queued event is
/// sent and removed). A file of earlier versions without "next" reads next 0. A missing file
/// reads 0 and 0; a damaged one (a link, or a number at or above kMaxAnalyticsSequence) is
/// reported on construction, reads 0 and 0, so its events are sent again (a repeat rather than
/// a loss), and is rewritten with those at once, so it is reported once. Each Record replaces the
/// file durably. Thread-safe: the upload thread records what was sent, the main thread where
/// numbering goes on.
class AnalyticsCursor {
public:
    /// Reads `file`; empty: nothing is kept on disk. `durable` false: a throwaway save, whose
    /// records are not synced.
    explicit AnalyticsCursor(std::filesystem::path file, bool durable = true);

    uint64_t SentUpTo() const;
    uint64_t Next() const;

    /// Raises what is recorded (never lowers it) and writes the file; false with a message in
    /// `error` when it could not be written.
    bool RecordSent(uint64_t sentUpTo, std::string& error);
    bool RecordNext(uint64_t next, std::string& error);

private:
    bool Store(std::string& error);

    const std::filesystem::path file_;
    const FileOptions options_;
    mutable std::mutex mutex_;
    uint64_t sentUpTo_ = 0;
    uint64_t next_ = 0;
};

}  // namespace Platform
