#include "platform/storage/settings_store.h"

#include <cassert>
#include <exception>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/durable_file.h"

namespace Platform {
namespace {

using ValueMap = std::map<std::string, int, std::less<>>;

SettingsStore* current = nullptr;

constexpr std::string_view kDamagedTag = ".damaged-";

std::string Quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// The values of a settings text, or nullopt with `problem` saying what is wrong with it.
std::optional<ValueMap> Parse(const std::string& text, std::string& problem) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        problem = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem = "not a JSON object of integers";
        return std::nullopt;
    }
    ValueMap values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) {
            problem = "the value of \"" + key + "\" is not an integer";
            return std::nullopt;
        }
        // Both branches compare within their own signedness; a wider value is damage, never
        // a wrapped-around number.
        bool inRange =
            value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!inRange) {
            problem = "the value of \"" + key + "\" is out of range";
            return std::nullopt;
        }
        values.emplace(key, static_cast<int>(value.get<int64_t>()));
    }
    return values;
}

}  // namespace

std::filesystem::path SettingsStore::LocateFile(const std::filesystem::path& dataFolder) {
    return ResolveDataFolder(dataFolder) / kFileName;
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

SettingsStore::~SettingsStore() {
    if (current == this) current = nullptr;
    try {
        FlushIfDirty();
    } catch (const std::exception& e) {
        Log::Error("Settings not saved to " + Quoted(file_) + ": " + e.what());
    }
}

void SettingsStore::Load() {
    std::string text;
    std::string problem;
    switch (ReadWholeFile(file_, text, problem)) {
        case ReadStatus::Missing:
            return;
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
    damagedInPlace_ = true;
    if (KeepDamagedAside()) {
        Log::Error("Settings file " + Quoted(file_) + " " + problem + "; kept aside as " +
                   Quoted(keptAside_) + "; starting from empty settings");
    } else {
        Log::Error("Settings file " + Quoted(file_) + " " + problem +
                   "; it could not be kept aside, so it will not be overwritten; starting from "
                   "empty settings");
    }
}

bool SettingsStore::KeepDamagedAside() {
    std::string error;
    std::filesystem::path kept = MoveAside(file_, kDamagedTag, error);
    if (kept.empty()) {
        Log::Error("Settings file " + Quoted(file_) + ": " + error);
        return false;
    }
    keptAside_ = std::move(kept);
    damagedInPlace_ = false;
    return true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::Flush() {
    if (damagedInPlace_) {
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
    }
    std::string error;
    if (!WriteFileDurably(file_, text, error)) {
        Log::Error("Settings not saved to " + Quoted(file_) + ": " + error +
                   "; the values stay in memory");
        return false;
    }
    dirty_ = false;
    return true;
}

bool SettingsStore::FlushIfDirty() {
    return dirty_ ? Flush() : true;
}

SettingsStore& SettingsStore::Current() {
    assert(current && "no settings store is current");
    return *current;
}

SettingsStore* SettingsStore::CurrentOrNull() {
    return current;
}

SettingsStore::CurrentScope::CurrentScope(SettingsStore& store) : previous_(current) {
    current = &store;
}

SettingsStore::CurrentScope::~CurrentScope() {
    current = previous_;
}

}  // namespace Platform
