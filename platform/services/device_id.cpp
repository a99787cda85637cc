/*
 * Yields a device identifier that stays the same between runs while its file can be read and
 * written. The loader returns the stored text if its form is right, and otherwise draws a fresh
 * random one. Only a missing file, or a damaged one already moved aside, leads to a write, so kept
 * data is not overwritten.
 */
#include "platform/services/device_id.h"

#include <random>

#include "platform/core/log.h"
#include "platform/services/service_settings.h"
#include "platform/storage/durable_file.h"

namespace Platform {

std::string MakeRandomHexId(int bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string out;
    out.reserve(static_cast<size_t>(bytes) * 2);
    for (int i = 0; i < bytes; ++i) {
        // Only the low 8 bits of each draw are used, high half first: 0xa7 gives "a7", so 16 bytes
        // make 32 characters.
        unsigned byte = source() & 0xffu;
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xfu];
    }
    return out;
}

std::string LoadOrMakeDeviceId(const std::filesystem::path& file, bool durable) {
    const FileOptions options{.followLinks = false, .sync = durable};
    std::string text, error;
    const ReadStatus status = ReadWholeFile(file, text, error, 4096, options);
    switch (status) {
        case ReadStatus::Ok:
        case ReadStatus::NotRegular:  // a link, a pipe: moved aside, never followed
        case ReadStatus::TooLarge: {
            // Drops the one newline that the write below adds; a second one, or a carriage return,
            // makes 33 characters and fails the check.
            if (!text.empty() && text.back() == '\n') text.pop_back();
            // The same form as a project key: 32 lowercase hexadecimal characters.
            if (status == ReadStatus::Ok && IsValidAnalyticsProjectKey(text)) return text;
            std::filesystem::path aside = MoveAside(file, ".damaged-", error);
            Log::Error("Device identifier file \"" + file.string() +
                       "\" is damaged; a new identifier is made" +
                       (aside.empty() ? " (the old file cannot be moved aside: " + error + ")"
                                      : ", the old file is kept as \"" + aside.string() + "\""));
            if (aside.empty()) return MakeRandomHexId(16);  // never write over what was kept
            break;
        }
        case ReadStatus::Denied:
        case ReadStatus::Failed:
            Log::Error("Device identifier file \"" + file.string() + "\" cannot be read (" + error +
                       "); this run uses a new identifier");
            // The file is left untouched, so a later run that can read it may get the old
            // identifier back.
            return MakeRandomHexId(16);
        case ReadStatus::Missing:
            break;
    }
    std::string id = MakeRandomHexId(16);
    if (!WriteFileDurably(file, id + "\n", error, options))
        Log::Error("Device identifier cannot be kept (" + error + "); it lasts for this run only");
    return id;
}

}  // namespace Platform
