#include "content/game_identity.h"

#include <system_error>

#include "platform/storage/data_folder.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace GameIdentity {

fs::path DataFolder(const fs::path& chosen) {
    return Platform::ResolveDataFolder(chosen, kDataFolderName);
}

fs::path ContentFolder() {
    std::error_code ec;
#ifdef __EMSCRIPTEN__
    // The page's files are preloaded at the root of its file system; the simulator under Node
    // sees the real one, where the tree's content is.
    const fs::path preloaded = "/content";
    if (fs::is_regular_file(preloaded / Platform::ServiceSettings::kFileName, ec)) return preloaded;
    return GAME_CONTENT_DIR;
#else
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "content";
        if (fs::is_regular_file(beside / Platform::ServiceSettings::kFileName, ec)) return beside;
    }
    return GAME_CONTENT_DIR;
#endif
}

Platform::ServiceSettings LoadServices(const fs::path& dataFolder) {
    return Platform::LoadServiceSettings(ContentFolder() / Platform::ServiceSettings::kFileName,
                                         dataFolder / Platform::ServiceSettings::kFileName);
}

}  // namespace GameIdentity
