/*
 * Keeps named integers in memory and stores them as one JSON object in a file. The constructor
 * loads the file through ReadWholeFile and an event-driven JSON reader; getters and setters then
 * touch only the map, and Flush writes the whole map back through WriteFileDurably. A file that
 * cannot be used is either moved aside under a new name or left untouched with saving blocked, so
 * its contents are not overwritten. A file-wide pointer names the store in use, set and restored
 * by nested scopes.
 */
#include "platform/storage/settings_store.h"

#include <cassert>
#include <exception>
#include <limits>
#include <new>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/durable_file.h"

namespace Platform {
namespace {

using ValueMap = std::map<std::string, int, std::less<>>;

// Not owned: CurrentScope sets and restores it, and a store that is destroyed while current resets
// it to null.
SettingsStore* current = nullptr;

// MoveAside appends a number to this tag, so a file "s" becomes "s.damaged-1", or "s.damaged-2"
// when the first name is taken.
constexpr std::string_view kDamagedTag = ".damaged-";

std::string Quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// Reads a settings text event by event, building only the values: the one object of integers
// is all that a settings file may hold, so anything nested or of another type is refused at its
// first token, before it costs memory or stack. `problem` says what was wrong.
class SettingsReader {
public:
    using json = nlohmann::json;

    ValueMap values;
    std::string problem;

    bool null() { return NotAnInteger(); }
    bool boolean(bool) { return NotAnInteger(); }
    // The parser sends negative numbers here and the others to number_unsigned. The comparison is
    // made in 64 bits, so -2147483649 is refused rather than wrapped.
    bool number_integer(json::number_integer_t v) {
        return Value(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(),
                     v);
    }
    // Compared while still unsigned: 2147483648 is out of range. For a huge number the cast may
    // give a meaningless value, but Value does not use it once inRange is false.
    bool number_unsigned(json::number_unsigned_t v) {
        return Value(v <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max()),
                     static_cast<int64_t>(v));
    }
    // Also what a number too wide for 64 bits reads as.
    bool number_float(json::number_float_t, const json::string_t&) { return NotAnInteger(); }
    bool string(json::string_t&) { return NotAnInteger(); }
    bool binary(json::binary_t&) { return NotAnInteger(); }
    bool start_object(std::size_t) {
        // A second object can only be a nested value, since the parser itself rejects text after
        // the top-level one.
        if (inObject_) return NotAnInteger();
        inObject_ = true;
        return true;
    }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        inObject_ = false;
        return true;
    }
    bool start_array(std::size_t) { return NotAnInteger(); }
    bool end_array() { return NotAnInteger(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        problem = std::string("not valid JSON: ") + e.what();
        return false;
    }

private:
    // Returning false makes the parser stop. With {"a": []} the message names the key "a"; with a
    // bare 5 or [1] no object is open, so the text as a whole is blamed.
    bool NotAnInteger() {
        problem = inObject_ ? "the value of \"" + key_ + "\" is not an integer"
                            : "not a JSON object of integers";
        return false;
    }
    bool Value(bool inRange, int64_t v) {
        if (!inObject_) return NotAnInteger();
        if (!inRange) {
            problem = "the value of \"" + key_ + "\" is out of range";
            return false;
        }
        // A key that appears twice keeps its last value. key_ may be moved from, because the
        // parser reports a new key before the next value.
        values.insert_or_assign(std::move(key_), static_cast<int>(v));
        return true;
    }

    bool inObject_ = false;
    std::string key_;
};

// The values of a settings text, or nullopt with `problem` saying what is wrong with it.
std::optional<ValueMap> Parse(const std::string& text, std::string& problem) {
    SettingsReader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) {
        problem = std::move(reader.problem);
        return std::nullopt;
    }
    return std::move(reader.values);
}

}  // namespace

std::filesystem::path SettingsStore::LocateFile(const std::filesystem::path& dataFolder) {
    return dataFolder / kFileName;
}

// Loading and saving share these options, so a symbolic link at the path is refused when read and
// then moved aside like a damaged file.
SettingsStore::SettingsStore(std::filesystem::path file, bool durable)
    : file_(std::move(file)), fileOptions_{.followLinks = false, .sync = durable} {
    Load();
}

SettingsStore::~SettingsStore() {
    if (current == this) current = nullptr;
    // An exception leaving a destructor would end the program, so it is logged instead. A save
    // that fails without throwing has already been logged by Flush.
    try {
        FlushIfDirty();
    } catch (const std::exception& e) {
        Log::Error("Settings not saved to " + Quoted(file_) + ": " + e.what());
    }
}

// Cases that return are finished; cases that break fall through to the moving aside below. An
// empty file is not valid JSON and so counts as damaged, while {} loads as no settings.
void SettingsStore::Load() {
    std::string problem;
    // What to move aside if the file is damaged: the file itself, a link included, never what
    // a link names.
    std::filesystem::path damaged = file_;
    try {
        std::string text;
        switch (ReadWholeFile(file_, text, problem, kMaxFileSize, fileOptions_)) {
            case ReadStatus::Missing:
                return;
            case ReadStatus::Denied:
                LeaveAlone("cannot be read: " + problem);
                return;
            case ReadStatus::NotRegular:
                problem = "cannot be read: " + problem;
                break;
            case ReadStatus::TooLarge:
                problem = "is damaged: " + problem;
                break;
            case ReadStatus::Failed:
                problem = "cannot be read: " + problem;
                break;
            case ReadStatus::Ok:
                if (std::optional<ValueMap> values = Parse(text, problem)) {
                    values_ = std::move(*values);
                    return;
                }
                problem = "is damaged: " + problem;
                break;
        }
    } catch (const std::bad_alloc&) {
        // Short of memory, not a fault of the file.
        values_.clear();
        LeaveAlone("cannot be loaded: out of memory");
        return;
    }
    // Stays set if the move fails, which makes Flush try the move again before it writes.
    damagedInPlace_ = std::move(damaged);
    if (KeepDamagedAside()) {
        Log::Error("Settings file " + Quoted(file_) + " " + problem + "; kept aside as " +
                   Quoted(keptAside_) + "; starting from empty settings");
    } else {
        Log::Error("Settings file " + Quoted(file_) + " " + problem +
                   "; it could not be kept aside, so it will not be overwritten; starting from "
                   "empty settings");
    }
}

void SettingsStore::LeaveAlone(const std::string& problem) {
    // Nothing here resets this flag, so each later Flush on this store fails.
    leftAlone_ = true;
    Log::Error("Settings file " + Quoted(file_) + " " + problem +
               "; it is left as it is and will not be overwritten; starting from empty settings");
}

bool SettingsStore::KeepDamagedAside() {
    std::string error;
    std::filesystem::path kept = MoveAside(damagedInPlace_, kDamagedTag, error);
    if (kept.empty()) {
        Log::Error("Settings file " + Quoted(file_) + ": " + error);
        return false;
    }
    keptAside_ = std::move(kept);
    damagedInPlace_.clear();
    return true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Storing the value already held changes nothing: setting a new key to 1 twice raises changes_ by
// one and causes no further write.
void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
        ++changes_;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
        ++changes_;
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    ++changes_;
}

// Counts as one change however many keys are dropped.
void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    ++changes_;
}

// Writes even when nothing has changed; FlushIfDirty is the one that checks.
bool SettingsStore::Flush() {
    if (leftAlone_) {
        Log::Error("Settings not saved to " + Quoted(file_) +
                   ": the file there could not be read, so it is left as it is; the values stay "
                   "in memory");
        return false;
    }
    // This must come before the write, which would replace the damaged file and lose it.
    if (!damagedInPlace_.empty()) {
        if (!KeepDamagedAside()) {
            Log::Error("Settings not saved to " + Quoted(file_) +
                       ": the unreadable file there could not be kept aside; the values stay "
                       "in memory");
            return false;
        }
        Log::Warning("Settings file " + Quoted(file_) +
                     " that could not be read is now kept "
                     "aside as " +
                     Quoted(keptAside_));
    }
    std::string text;
    try {
        text = nlohmann::json(values_).dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        // Only a key that is not UTF-8 gets here.
        Log::Error("Settings not saved to " + Quoted(file_) + ": " + e.what() +
                   "; the values stay in memory");
        return false;
    } catch (const std::bad_alloc&) {
        Log::Error("Settings not saved to " + Quoted(file_) +
                   ": out of memory; the values stay in memory");
        return false;
    }
    std::string error;
    if (!WriteFileDurably(file_, text, error, fileOptions_)) {
        Log::Error("Settings not saved to " + Quoted(file_) + ": " + error +
                   "; the values stay in memory");
        return false;
    }
    // Cleared only after a successful write, so after any failure above, unsaved changes stay
    // marked and the next FlushIfDirty tries again.
    dirty_ = false;
    return true;
}

bool SettingsStore::FlushIfDirty() {
    return dirty_ ? Flush() : true;
}

// Call only while a store is current: the assert disappears in builds with NDEBUG, and a null
// pointer would then be dereferenced.
SettingsStore& SettingsStore::Current() {
    assert(current && "no settings store is current");
    return *current;
}

SettingsStore* SettingsStore::CurrentOrNull() {
    return current;
}

// Scopes nest: each remembers the store that was current before it, so they must end in reverse
// order of creation.
SettingsStore::CurrentScope::CurrentScope(SettingsStore& store) : previous_(current) {
    current = &store;
}

SettingsStore::CurrentScope::~CurrentScope() {
    current = previous_;
}

}  // namespace Platform
