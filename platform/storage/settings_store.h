#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/durable_file.h"

namespace Platform {

/// The persistent integer key-value store of the game: string keys, `int` values.
///
/// Memory and disk. Reads and writes work on memory at once; a write becomes durable when the
/// store is flushed. Flush() replaces the file atomically (a temporary file beside it, synced,
/// renamed over it, the folder synced), so a crash at any moment leaves the last or the one
/// before last flushed state on disk, never a torn or empty file. A failed flush logs an error,
/// returns false and keeps every value in memory, still unsaved. The owner calls
/// FlushIfDirty() on an orderly quit; the destructor does the same.
///
/// File. A JSON object of key to integer, keys sorted, e.g. {"Cash": 120, "lvl": 3}. Its place
/// is fixed by the owner (see LocateFile), never by stored data. A missing file (or folder) is
/// an empty store; folders are created by the first flush.
///
/// A damaged file. When the file cannot be read, is not JSON, is not one object, or holds a
/// value that is not an integer within `int` range, the store:
///   - logs an error naming the file and what is wrong;
///   - moves the file aside to "<file>.damaged-<n>", n the smallest free number from 1, so a
///     file kept earlier is never replaced (KeptAsideFile() names the new one);
///   - starts empty, so the game plays from its defaults.
/// If the file cannot be moved aside, the error says so and no flush writes over it: each flush
/// tries the move again and fails (logged, false) until the move succeeds. A stale
/// "<file>.tmp" from an interrupted flush is never read and is replaced by the next flush.
/// Only a regular file is read (links followed), at most kMaxFileSize bytes of it; anything
/// else there (a folder, a pipe, a device, a loop of links) is refused without being opened
/// for reading and moved aside itself. Nesting or any value but an integer is refused at its
/// first token, so no file costs more than its size in memory.
///
/// A file this user may not read, or one that could not be loaded for want of memory, is not
/// damaged: the error says so, the file is left as it is, the store starts empty and no flush
/// of this store writes over it (each fails, logged, false).
///
/// Links. The file is never read or written through a symbolic link (a link planted there
/// would make the game rewrite a file outside its folder): a link, to anything or nothing, is
/// damage, moved aside itself, and the next flush writes a regular file in its place; what it
/// named is untouched. The file's folder must be a folder of this user's (a link to one is
/// fine); in another user's, the store is left alone as for a file it may not read.
///
/// Where the game reaches it. The application owns one store for its run and makes it current
/// with a CurrentScope; game code calls SettingsStore::Current(). Outside such a scope no store
/// is current, so every test starts clean. Main thread only.
class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.json";
    /// A larger file is damage: real settings are a few hundred bytes.
    static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

    /// "settings.json" in `dataFolder` (see ResolveDataFolder).
    static std::filesystem::path LocateFile(const std::filesystem::path& dataFolder);

    /// Loads `file` (see above for a missing or damaged one). Never throws for file trouble.
    /// `durable` false: a throwaway save that nobody plays again (a simulator's fresh save), whose
    /// flushes are written and checked but not synced, so a power loss may tear it.
    explicit SettingsStore(std::filesystem::path file, bool durable = true);
    /// FlushIfDirty(); a store that is current stops being current.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The value of `key`, or `defaultValue` when the key is missing.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    /// Sets `key` in memory; durable with the next flush.
    void SetInt(std::string_view key, int value);
    /// Removes `key` (a missing key is fine); durable with the next flush.
    void DeleteKey(std::string_view key);
    /// Removes every key; durable with the next flush.
    void DeleteAll();

    /// Writes every value durably to the file, whether changed or not. False (and an error in
    /// the log naming the file) when it could not; the values stay in memory, unsaved.
    bool Flush();
    /// Flush() when something changed since the last successful flush, else true at once. The
    /// call for an orderly quit.
    bool FlushIfDirty();
    /// Whether memory holds changes that are not on disk yet.
    bool IsDirty() const { return dirty_; }
    /// Rises with every change of a value in memory: a reader that polls a value can skip the
    /// look-up while this stands.
    uint64_t Changes() const { return changes_; }

    /// Every key with its value, sorted by key.
    const std::map<std::string, int, std::less<>>& Values() const { return values_; }
    const std::filesystem::path& File() const { return file_; }
    /// Where a damaged file found on loading was moved; empty when there was none (or it could
    /// not be moved yet).
    const std::filesystem::path& KeptAsideFile() const { return keptAside_; }

    /// The store made current by the innermost CurrentScope; asserts that there is one.
    static SettingsStore& Current();
    static SettingsStore* CurrentOrNull();

    /// Makes `store` current while it lives, then restores the store current before it.
    class CurrentScope {
    public:
        explicit CurrentScope(SettingsStore& store);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        SettingsStore* previous_;
    };

private:
    void Load();
    void LeaveAlone(const std::string& problem);
    bool KeepDamagedAside();

    std::filesystem::path file_;
    FileOptions fileOptions_;
    std::map<std::string, int, std::less<>> values_;
    std::filesystem::path keptAside_;
    bool dirty_ = false;
    uint64_t changes_ = 0;
    std::filesystem::path damagedInPlace_;  // a damaged file that could not be moved aside yet
    bool leftAlone_ = false;                // a file this user may not read: never written over
};

}  // namespace Platform
