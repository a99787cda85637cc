#include "platform/storage/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/storage/durable_hook.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

std::string Describe(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " \"" + path.string() + "\" (" + std::strerror(error) + ")";
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Makes a rename or a new entry in `folder` survive a power loss.
bool SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open folder", folder, errno);
        return false;
    }
    int rc = ::fsync(fd);
    int saved = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to be done there.
    if (rc != 0 && saved != EINVAL && saved != ENOTSUP) {
        error = Describe("cannot sync folder", folder, saved);
        return false;
    }
    return true;
}

}  // namespace

bool MakeFoldersDurably(const fs::path& folder, std::string& error, const FileOptions& options) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = Describe("cannot create folder", *it, errno);
            return false;
        }
        std::string ignored;  // the file's own folder sync reports what matters
        if (options.sync) SyncFolder(FolderOf(*it), ignored);
    }
    if (!fs::is_directory(folder, ec)) {
        error = Describe("cannot use folder", folder, ENOTDIR);
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

fs::path FollowLinks(const fs::path& file) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit
    fs::path at = file;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        fs::path target = fs::read_symlink(at, ec);
        if (ec) return at;
        // A relative target is relative to the link's own folder.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return file;
}

bool IsOwnFolder(const fs::path& folder, std::string& error) {
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) {
        error = Describe("cannot use folder", folder, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = Describe("cannot use folder", folder, ENOTDIR);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        error = "the folder \"" + folder.string() + "\" belongs to another user";
        return false;
    }
    return true;
}

bool WriteFileDurably(const fs::path& linkOrFile, std::string_view contents, std::string& error,
                      const FileOptions& options) {
    const fs::path file = options.followLinks ? FollowLinks(linkOrFile) : linkOrFile;
    struct stat existing {};
    // Unfollowed, a link is replaced as a whole: what it names is never written.
    if (::lstat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        (options.followLinks || !S_ISLNK(existing.st_mode))) {
        error = "cannot replace \"" + file.string() + "\": it is not a regular file";
        return false;
    }
    const fs::path folder = FolderOf(file);
    if (!MakeFoldersDurably(folder, error, options)) return false;
    if (!options.followLinks && !IsOwnFolder(folder, error)) return false;

    fs::path temp = file;
    temp += ".tmp";
    // A fresh inode each time: a left-over temporary (or a link planted in its place) is
    // never written through. Only one that is there is removed, so that a read-only folder
    // is reported by the creation below.
    struct stat left {};
    if (::lstat(temp.c_str(), &left) == 0 && ::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = Describe("cannot remove old temporary file", temp, errno);
        return false;
    }
    // The data folder holds the player's save and device identifier: for this user only.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Describe("cannot create", temp, errno);
        return false;
    }
    const char* failed = nullptr;
    int saved = 0;
    if (!WriteAll(fd, contents)) {
        failed = "cannot write";
        saved = errno;
    } else if (options.sync && ::fsync(fd) != 0) {
        failed = "cannot sync";
        saved = errno;
    }
    if (::close(fd) != 0 && !failed) {
        failed = "cannot close";
        saved = errno;
    }
    if (failed) {
        error = Describe(failed, temp, saved);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Describe("cannot replace", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (!options.sync) return true;  // a throwaway save: nothing to report durable
    if (!SyncFolder(folder, error)) return false;
    NotifyDurableWrite();
    return true;
}

namespace {

// An open regular file, checked as the readers promise: looked at before opening (opening a
// pipe blocks until a writer comes, and a device may do something on open), opened without
// blocking, and checked again once open, in case it was replaced in between.
struct OpenedFile {
    int fd = -1;
    uint64_t size = 0;
    ~OpenedFile() {
        if (fd >= 0) ::close(fd);
    }
};

ReadStatus OpenForReading(const fs::path& file, const FileOptions& options, OpenedFile& out,
                          std::string& error) {
    auto denied = [](int e) { return e == EACCES || e == EPERM; };
    struct stat st {};
    const int rc = options.followLinks ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st);
    if (rc != 0) {
        const int e = errno;
        // A dangling link too: its target is yet to be written.
        if (e == ENOENT || e == ENOTDIR) return ReadStatus::Missing;
        error = std::strerror(e);
        return denied(e) ? ReadStatus::Denied : ReadStatus::Failed;
    }
    if (S_ISLNK(st.st_mode)) {
        error = "a symbolic link, never followed here";
        return ReadStatus::NotRegular;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadStatus::NotRegular;
    }
    if (!options.followLinks && !IsOwnFolder(FolderOf(file), error)) return ReadStatus::Denied;
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (options.followLinks ? 0 : O_NOFOLLOW);
    out.fd = ::open(file.c_str(), flags);
    if (out.fd < 0) {
        const int e = errno;
        error = e == ELOOP ? "a symbolic link, never followed here" : std::strerror(e);
        return e == ELOOP  ? ReadStatus::NotRegular
               : denied(e) ? ReadStatus::Denied
                           : ReadStatus::Failed;
    }
    if (::fstat(out.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadStatus::NotRegular;
    }
    out.size = static_cast<uint64_t>(st.st_size);
    return ReadStatus::Ok;
}

std::string TooLargeText(size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

ReadStatus ReadWholeFile(const fs::path& file, std::string& contents, std::string& error,
                         size_t maxBytes, const FileOptions& options) {
    contents.clear();
    auto failed = [&](ReadStatus status, std::string message) {
        contents.clear();
        contents.shrink_to_fit();
        error = std::move(message);
        return status;
    };
    OpenedFile opened;
    std::string why;
    if (const ReadStatus status = OpenForReading(file, options, opened, why);
        status != ReadStatus::Ok)
        return status == ReadStatus::Missing ? status : failed(status, why);
    if (opened.size > maxBytes) return failed(ReadStatus::TooLarge, TooLargeText(maxBytes));
    contents.reserve(static_cast<size_t>(opened.size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(opened.fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadStatus::Failed, std::strerror(errno));
        }
        // The file may grow while it is read.
        if (contents.size() + static_cast<size_t>(n) > maxBytes)
            return failed(ReadStatus::TooLarge, TooLargeText(maxBytes));
        contents.append(buffer, static_cast<size_t>(n));
    }
    return ReadStatus::Ok;
}

ReadStatus ReadFileLines(const fs::path& file, size_t maxBytes, size_t maxLineBytes,
                         const std::function<void(std::string_view, size_t, bool)>& line,
                         std::string& error, const FileOptions& options) {
    OpenedFile opened;
    if (const ReadStatus status = OpenForReading(file, options, opened, error);
        status != ReadStatus::Ok)
        return status;
    std::string text;
    bool skipping = false;
    size_t number = 0;
    uint64_t total = 0;
    std::vector<char> buffer(65536);
    for (;;) {
        const size_t room = static_cast<size_t>(
            std::min<uint64_t>(buffer.size(), maxBytes - std::min<uint64_t>(total, maxBytes)));
        // One byte past the cap tells a file that holds more.
        ssize_t n = ::read(opened.fd, buffer.data(), room > 0 ? room : 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        if (room == 0) {
            error = TooLargeText(maxBytes);
            return ReadStatus::TooLarge;
        }
        total += static_cast<uint64_t>(n);
        std::string_view chunk(buffer.data(), static_cast<size_t>(n));
        while (!chunk.empty()) {
            const size_t end = chunk.find('\n');
            const std::string_view part = chunk.substr(0, end);
            if (!skipping) {
                if (text.size() + part.size() > maxLineBytes) {
                    skipping = true;
                    text.clear();
                } else {
                    text.append(part);
                }
            }
            if (end == std::string_view::npos) break;
            line(text, ++number, skipping);
            text.clear();
            skipping = false;
            chunk.remove_prefix(end + 1);
        }
    }
    if (!text.empty() || skipping) line(text, ++number, skipping);
    return ReadStatus::Ok;
}

fs::path MoveAside(const fs::path& file, std::string_view tag, std::string& error) {
    constexpr int kMaxCopies = 100000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        fs::path target = file;
        target += std::string(tag) + std::to_string(n);
#ifdef RENAME_NOREPLACE
        int rc = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
#else
        // No rename that refuses to replace (the browser's file system): as below.
        errno = EINVAL;
        int rc = -1;
#endif
        if (rc != 0 && errno == EINVAL) {
            // The file system cannot refuse to replace; check first (one process owns the
            // folder, so the gap between the check and the rename is harmless).
            if (::access(target.c_str(), F_OK) == 0 || errno != ENOENT) continue;
            rc = ::rename(file.c_str(), target.c_str());
        }
        if (rc == 0) {
            std::string ignored;  // the move itself succeeded; at worst it is undone by a crash
            SyncFolder(FolderOf(file), ignored);
            return target;
        }
        if (errno != EEXIST) {
            error = Describe("cannot move aside", file, errno);
            return {};
        }
    }
    error = "no free name to move \"" + file.string() + "\" aside";
    return {};
}

}  // namespace Platform
