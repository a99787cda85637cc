#include "platform/storage/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Platform {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Services and some launchers start without HOME; the password database still knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataFolder(std::string_view app) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / app;
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        Log::Warning("No home folder is known; keeping data in \"" + std::string(app) +
                     "\" under the current folder");
        return std::filesystem::path(app);
    }
    return home / ".local" / "share" / app;
}

std::filesystem::path ResolveDataFolder(const std::filesystem::path& chosen, std::string_view app) {
    return chosen.empty() ? DefaultDataFolder(app) : chosen;
}

}  // namespace Platform
