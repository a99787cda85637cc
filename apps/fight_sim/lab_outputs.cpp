/*
 * Tries out the places a run will write to: a file or folder by really opening something there,
 * standard output by its descriptor's flags. The three checks share no state and can be called in
 * any order, each setting its message on failure. The file check removes what it created, while
 * the folder check leaves a folder it made and removes just its probe.
 */
#include "apps/fight_sim/lab_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace LabOutputs {

bool CheckFile(const std::string& option, const std::string& file, std::string& error) {
    struct stat st {};
    if (stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = option + ": '" + file + "' is a folder, not a file";
            return false;
        }
        // Opened without truncating: an existing report stays as it is until the run is done.
        const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        // With O_NONBLOCK a FIFO that nobody reads fails here at once instead of blocking in open.
        if (fd < 0) {
            error = option + ": cannot write '" + file + "': " + std::strerror(errno);
            return false;
        }
        close(fd);
        return true;
    }
    // O_EXCL makes the open fail if the name has been taken since the stat, so the unlink below
    // removes a file that this call created and no other.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = option + ": cannot write '" + file + "': " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(file.c_str());
    return true;
}

bool CheckFolder(const std::string& option, const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder)) {
        error = option + ": cannot make the folder '" + folder + "'" +
                (ec ? ": " + ec.message() : std::string(": a file of that name is in the way"));
        return false;
    }
    // mkstemp writes the name it chose over the X's, so the string has to be writable and
    // afterwards holds the name to unlink.
    std::string probe = (std::filesystem::path(folder) / ".fight-sim-probe.XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        error = option + ": cannot write in '" + folder + "': " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool CheckStdout(const std::string& what, std::string& error) {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        error = "standard output (" + what + ") is not open for writing";
        return false;
    }
    return true;
}

}  // namespace LabOutputs
