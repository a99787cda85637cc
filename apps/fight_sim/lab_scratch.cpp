#include "apps/fight_sim/lab_scratch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

LabScratch::LabScratch() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "fight-sim-lab.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a folder for the players' throwaway saves in '" + base.string() +
                 "': " + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    if (const char* tmp = std::getenv("TMPDIR")) {
        hadTmpdir_ = true;
        savedTmpdir_ = tmp;
    }
    // The workers inherit it: their saves go inside.
    setenv("TMPDIR", folder_.c_str(), 1);
}

LabScratch::~LabScratch() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    if (hadTmpdir_)
        setenv("TMPDIR", savedTmpdir_.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // The signal that came, if any, is raised again by signals_, now that nothing is left.
}
