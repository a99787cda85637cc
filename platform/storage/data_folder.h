#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

/// The data folder of the application whose own folder is named `app` (the game's name for
/// it), by the XDG rules: $XDG_DATA_HOME/<app> when that variable holds an absolute path, else
/// $HOME/.local/share/<app> (the home folder from the password database when $HOME is unset or
/// empty). Only when no home folder can be found at all: <app> in the current folder, with a
/// warning. Nothing is created here.
std::filesystem::path DefaultDataFolder(std::string_view app);

/// `chosen` (a --data-dir option or another setting) when it is not empty, else
/// DefaultDataFolder(app).
std::filesystem::path ResolveDataFolder(const std::filesystem::path& chosen, std::string_view app);

}  // namespace Platform
