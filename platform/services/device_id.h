#pragma once

#include <filesystem>
#include <string>

namespace Platform {

/// `bytes` random bytes from the system's entropy source as lowercase hexadecimal.
std::string MakeRandomHexId(int bytes);

/// The device identifier kept in `file`: 32 lowercase hexadecimal characters, made at random
/// the first time and written durably. A file that does not hold such an identifier is
/// reported, moved aside to "<file>.damaged-<n>" and replaced by a new identifier. If the new
/// one cannot be written, the error is logged and the identifier lasts for this run only. The
/// file is never read or written through a link (a link there is damage, replaced). `durable`
/// false: a throwaway save's, written unsynced.
std::string LoadOrMakeDeviceId(const std::filesystem::path& file, bool durable = true);

}  // namespace Platform
