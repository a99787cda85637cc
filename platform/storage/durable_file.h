#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

/// Replaces `file` with `contents` so that a crash or power loss at any moment leaves either the
/// old file or the new one, never a torn or empty one: writes "<file>.tmp" beside it, syncs it,
/// renames it over `file` and syncs the folder. Missing folders are created (mode 0700) and
/// synced into their parents. On failure returns false with a message in `error`; `file` is
/// then as it was (or, when only the final folder sync failed, replaced but maybe not durable).
bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents,
                      std::string& error);

/// Creates `folder` and any missing parents (mode 0700), each synced into its parent. True when
/// the folder exists afterwards; false with a message in `error`.
bool MakeFoldersDurably(const std::filesystem::path& folder, std::string& error);

enum class ReadStatus { Ok, Missing, Failed };

/// The whole of `file` into `contents`. Missing: nothing is there (nor its folder); Failed:
/// something is there but cannot be read, with a message in `error`.
ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& contents,
                         std::string& error);

/// Moves `file` to "<file><tag><n>" with the smallest n from 1 whose name is free, never
/// replacing an existing file, and syncs the folder. The new path, or an empty path with a
/// message in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view tag,
                                std::string& error);

}  // namespace Platform
