#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// How a file is reached and how hard a write holds. The defaults suit a file the user names
/// (a script, a recording): links are followed, writes are synced.
struct FileOptions {
    /// Follow symbolic links. Off for the files of the data folder (kDataFile): a link there is
    /// never opened, read or written through (it is refused as NotRegular, and a write replaces
    /// the link itself), and the file's folder must be a folder owned by this user.
    bool followLinks = true;
    /// Sync the file and its folder, so that a power loss keeps it. Off only for a throwaway
    /// save, which nobody plays again: a crash may then leave it torn or empty.
    bool sync = true;
};

/// The files of the player's data folder: links never followed, writes synced.
inline constexpr FileOptions kDataFile{.followLinks = false, .sync = true};

/// The path `file` names once its symbolic links are followed: `file` itself when it is not a
/// link, else the end of its chain of links, which need not exist (a dangling link names where
/// its target would be). A chain longer than 40 links (a loop) gives `file` itself.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

/// Replaces `file` with `contents` so that a crash or power loss at any moment leaves either the
/// old file or the new one, never a torn or empty one: writes "<file>.tmp" beside it, syncs it,
/// renames it over `file` and syncs the folder. The new file is readable and writable by this
/// user only (mode 0600), whatever the old one was. A `file` that is a symbolic link is written
/// through: the temporary goes beside the link's target and is renamed onto the target, so the
/// link stays. Something there that is not a regular file is never replaced. Missing folders
/// are created (mode 0700) and synced into their parents. On failure returns false with a
/// message in `error`; `file` is then as it was (or, when only the final folder sync failed,
/// replaced but maybe not durable). With `options.followLinks` off, a link at `file` is
/// replaced by the new file (what it named is untouched) and the folder must be this user's;
/// with `options.sync` off nothing is synced (every write and the close are still checked).
bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents,
                      std::string& error, const FileOptions& options = {});

/// Creates `folder` and any missing parents (mode 0700), each synced into its parent (unless
/// `options.sync` is off). True when the folder exists afterwards; false with a message in
/// `error`.
bool MakeFoldersDurably(const std::filesystem::path& folder, std::string& error,
                        const FileOptions& options = {});

/// Writes all of `data` to the open descriptor `fd`, across short writes and interruptions;
/// false (errno set) when a write fails.
bool WriteAll(int fd, std::string_view data);

enum class ReadStatus {
    Ok,
    Missing,     ///< nothing is there (nor its folder), or a link to nothing
    Denied,      ///< there, but this user may not read it
    NotRegular,  ///< a folder, a device, a pipe or a socket (links followed): never opened
                 ///< for reading, so nothing blocks and no device is read
    TooLarge,    ///< a regular file larger than the limit
    Failed,      ///< there, but reading it failed
};

/// The whole of the regular file `file` (links followed unless `options` say not) into
/// `contents`, at most `maxBytes` of it. Any status but Ok and Missing comes with a message in
/// `error`; `contents` is then empty. Every file the game reads from its data folder comes
/// through here or ReadFileLines, with kDataFile.
ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& contents,
                         std::string& error, size_t maxBytes, const FileOptions& options = {});

/// Calls `line` with each line of the regular file `file` (without its end) and its number
/// from 1, streaming, so memory stays small whatever the size; a line longer than
/// `maxLineBytes` comes as `tooLong` with no text. The file is checked and opened as by
/// ReadWholeFile; the lines of its first `maxBytes` are delivered, and then TooLarge when it
/// holds more. Any status but Ok and Missing comes with a message in `error`.
ReadStatus ReadFileLines(const std::filesystem::path& file, size_t maxBytes, size_t maxLineBytes,
                         const std::function<void(std::string_view, size_t, bool tooLong)>& line,
                         std::string& error, const FileOptions& options = {});

/// Whether `folder` is a folder owned by this user (links to it followed); false with a
/// message in `error`.
bool IsOwnFolder(const std::filesystem::path& folder, std::string& error);

/// Moves `file` to "<file><tag><n>" with the smallest n from 1 whose name is free, never
/// replacing an existing file, and syncs the folder. The new path, or an empty path with a
/// message in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view tag,
                                std::string& error);

}  // namespace Platform
