/*
 * Keeps two rising numbers, the highest confirmed sequence and a floor for the next one, in memory
 * and in a small JSON file. The constructor reads and checks the file, and replaces a damaged one.
 * After that each Record call that raises a number rewrites the whole file under the mutex, so
 * both numbers are stored together.
 */
#include "platform/services/analytics_cursor.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/durable_file.h"

namespace Platform {
namespace {

using nlohmann::json;

// The unsigned number at `key`, 0 when absent; false when it is there but no such number. A
// number at or past the limit reads 0 and sets `atLimit`: the other may still be sound.
bool ReadNumber(const json& doc, const char* key, uint64_t& out, bool& atLimit) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    // Refuses negative numbers, fractions and quoted digits.
    if (!it->is_number_unsigned()) return false;
    if (it->get<uint64_t>() >= kMaxAnalyticsSequence) {
        atLimit = true;
        return true;
    }
    out = it->get<uint64_t>();
    return true;
}

}  // namespace

AnalyticsCursor::AnalyticsCursor(std::filesystem::path file, bool durable)
    : file_(std::move(file)), options_{.followLinks = false, .sync = durable} {
    if (file_.empty()) return;
    std::string text, error;
    ReadStatus status = ReadWholeFile(file_, text, error, 4096, options_);
    if (status == ReadStatus::Missing) return;
    if (status == ReadStatus::Ok) {
        // With exceptions off, malformed text gives a discarded value, which fails the is_object
        // test below.
        json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
        // Read into locals first, so a file with one sound and one malformed number leaves both
        // members at 0.
        uint64_t sent = 0, next = 0;
        bool atLimit = false;
        if (doc.is_object() && doc.contains("sentUpTo") &&
            ReadNumber(doc, "sentUpTo", sent, atLimit) && ReadNumber(doc, "next", next, atLimit)) {
            sentUpTo_ = sent;
            next_ = next;
            // With sentUpTo 12 and next at the limit, 12 is kept and next stays 0; the file still
            // counts as damaged and is rewritten.
            if (!atLimit) return;
            error = "a number at or past the last there is, " +
                    std::to_string(kMaxAnalyticsSequence - 1) + "; the other is kept";
        } else {
            error = "not {\"sentUpTo\": n, \"next\": m} with numbers below " +
                    std::to_string(kMaxAnalyticsSequence);
        }
    }
    Log::Error("Analytics upload cursor \"" + file_.string() + "\" is damaged (" + error +
               "); the queued events are sent again");
    // Replaced at once (a link or a pipe kept aside first), so the damage is reported once.
    if (status == ReadStatus::NotRegular) MoveAside(file_, ".damaged-", error);
    // A file that could not be read may still be sound, so it is left in place.
    if (status != ReadStatus::Denied && status != ReadStatus::Failed && !Store(error))
        Log::Error("Analytics upload cursor \"" + file_.string() + "\" cannot be replaced (" +
                   error + ")");
}

uint64_t AnalyticsCursor::SentUpTo() const {
    std::lock_guard lock(mutex_);
    return sentUpTo_;
}

uint64_t AnalyticsCursor::Next() const {
    std::lock_guard lock(mutex_);
    return next_;
}

bool AnalyticsCursor::RecordSent(uint64_t sentUpTo, std::string& error) {
    std::lock_guard lock(mutex_);
    // A lower or equal number is no error: with 50 recorded, 40 changes nothing and writes
    // nothing.
    if (sentUpTo <= sentUpTo_) return true;
    sentUpTo_ = sentUpTo;
    return Store(error);
}

bool AnalyticsCursor::RecordNext(uint64_t next, std::string& error) {
    std::lock_guard lock(mutex_);
    if (next <= next_) return true;
    next_ = next;
    return Store(error);
}

// The Record methods call this with mutex_ held, so it reads the members directly; SentUpTo() or
// Next() would lock the mutex a second time.
bool AnalyticsCursor::Store(std::string& error) {
    if (file_.empty()) return true;
    return WriteFileDurably(file_, json{{"sentUpTo", sentUpTo_}, {"next", next_}}.dump() + "\n",
                            error, options_);
}

}  // namespace Platform
