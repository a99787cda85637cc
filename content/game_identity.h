#pragma once

#include <filesystem>
#include <string_view>

#include "platform/services/service_settings.h"

/// What the platform is told of this game: the name of its folder among the user's data, its
/// window's title and where its shipped content lies.
namespace GameIdentity {

inline constexpr std::string_view kDataFolderName = "trampoline-fighters";
inline constexpr const char* kWindowTitle = "Trampoline Fighters";

/// `chosen` (--data-dir) when it is not empty, else this game's folder by the XDG rules.
std::filesystem::path DataFolder(const std::filesystem::path& chosen);

/// The shipped content: "content" beside the running executable when it holds the services
/// settings (an installed game), else the source tree's content folder compiled into the build;
/// in the browser, "/content" of the page's preloaded files.
std::filesystem::path ContentFolder();

/// The shipped services settings with the override "services.json" in `dataFolder`.
Platform::ServiceSettings LoadServices(const std::filesystem::path& dataFolder);

}  // namespace GameIdentity
