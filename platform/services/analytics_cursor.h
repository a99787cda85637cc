#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace Platform {

/// The highest sequence number an event may carry: the largest integer every JSON reader keeps
/// exactly. Numbers read from files above it are damage, and numbering never wraps past it.
inline constexpr uint64_t kMaxAnalyticsSequence = (uint64_t{1} << 53) - 1;

/// How far the upload has come and where numbering goes on, kept in `file` as
/// {"sentUpTo": n, "next": m}: the highest sequence number the endpoint confirmed, and a floor
/// for the next number to give (so numbering never restarts, even when every queued event is
/// sent and removed). A file of earlier versions without "next" reads next 0. A missing file
/// reads 0 and 0; a damaged one (or one with a number above kMaxAnalyticsSequence) is reported
/// on construction and also reads 0 and 0, so its events are sent again: a repeat rather than a
/// loss. Each Record replaces the file durably. Thread-safe: the upload thread records what was
/// sent, the main thread where numbering goes on.
class AnalyticsCursor {
public:
    /// Reads `file`; empty: nothing is kept on disk.
    explicit AnalyticsCursor(std::filesystem::path file);

    uint64_t SentUpTo() const;
    uint64_t Next() const;

    /// Raises what is recorded (never lowers it) and writes the file; false with a message in
    /// `error` when it could not be written.
    bool RecordSent(uint64_t sentUpTo, std::string& error);
    bool RecordNext(uint64_t next, std::string& error);

private:
    bool Store(std::string& error);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    uint64_t sentUpTo_ = 0;
    uint64_t next_ = 0;
};

}  // namespace Platform
