#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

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
/// replaced but maybe not durable).
bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents,
                      std::string& error);

/// Creates `folder` and any missing parents (mode 0700), each synced into its parent. True when
/// the folder exists afterwards; false with a message in `error`.
bool MakeFoldersDurably(const std::filesystem::path& folder, std::string& error);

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

/// The whole of the regular file `file` (links followed) into `contents`, at most `maxBytes`
/// of it. Any status but Ok and Missing comes with a message in `error`; `contents` is then
/// empty.
ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& contents,
                         std::string& error, size_t maxBytes);

/// Moves `file` to "<file><tag><n>" with the smallest n from 1 whose name is free, never
/// replacing an existing file, and syncs the folder. The new path, or an empty path with a
/// message in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view tag,
                                std::string& error);

}  // namespace Platform
