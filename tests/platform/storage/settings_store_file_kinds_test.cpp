// The settings file when it is not a plain readable file: pipes, devices, links, files this
// user may not read, read-only mounts.

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder, the paths it works with and a captured log, with console output
// turned off.
class FileKindTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // Joins the captured errors, to be shown when an expectation about the log fails.
    std::string ErrorText() const {
        std::string all;
        for (const std::string& m : log.Messages(LogLevel::Error))
            all += m + "\n";
        return all;
    }

    // Declared before the two paths below, whose initializers use it.
    TempFolder folder;
    fs::path file = folder / "settings.json";
    // The number is 1 because the folder is new and holds no earlier damaged file.
    fs::path kept = folder / "settings.json.damaged-1";
    LogCapture log;
};

// One kind of file that is not regular: how to create it at the settings path, and how to
// recognise it once it has been moved. Both are plain function pointers, so the lambdas below may
// not capture anything.
struct NotRegularCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool (*isKeptAsIs)(const fs::path& kept);  // what was there, moved aside unchanged
};

void PrintTo(const NotRegularCase& c, std::ostream* os) {
    *os << c.name;
}

class NotRegularFileTest : public FileKindTest,
                           public ::testing::WithParamInterface<NotRegularCase> {};

// Refused at once without opening it (a pipe would block, a device stream for ever; a link is
// never followed), moved aside itself, and replaced by a plain file at the next flush.
TEST_P(NotRegularFileTest, IsRefusedWithoutBlockingAndKeptAside) {
    const NotRegularCase& c = GetParam();
    c.make(file);
    {
        // The store lives in its own block so that it is gone before the file is inspected and
        // loaded again.
        SettingsStore store(file);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + file.string() + "\" cannot be read"))
            << ErrorText();
        EXPECT_EQ(store.KeptAsideFile(), kept);
        EXPECT_TRUE(c.isKeptAsIs(kept));
        store.SetInt("lvl", 3);
        EXPECT_TRUE(store.Flush());
    }
    // symlink_status does not follow links, so a link left in place would fail here even if it led
    // to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(SettingsStore(file).GetInt("lvl"), 3);
    // The device a link named must still be there: moving or replacing the link must not touch it.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotRegularFileTest,
    ::testing::Values(
        NotRegularCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                       [](const fs::path& k) { return fs::is_fifo(fs::symlink_status(k)); }},
        NotRegularCase{"LinkToEndlessDevice",
                       [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                       [](const fs::path& k) {
                           return fs::is_symlink(k) && fs::read_symlink(k) == "/dev/zero";
                       }},
        NotRegularCase{"LinkToFifo",
                       [](const fs::path& f) {
                           ASSERT_EQ(::mkfifo((f.string() + ".pipe").c_str(), 0600), 0);
                           fs::create_symlink(f.filename().string() + ".pipe", f);
                       },
                       [](const fs::path& k) { return fs::is_symlink(k); }},
        NotRegularCase{"LinkLoop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
                       [](const fs::path& k) { return fs::is_symlink(k); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

class LinkedFileTest : public FileKindTest {
protected:
    void SetUp() override {
        FileKindTest::SetUp();
        fs::create_directory(data);
        fs::create_directory(elsewhere);
        fs::create_symlink("../elsewhere/notes.txt", link);  // relative to the link's folder
    }

    fs::path data = folder / "data";
    fs::path link = data / "settings.json";
    fs::path elsewhere = folder / "elsewhere";
    fs::path target = elsewhere / "notes.txt";
};

// A link planted in the data folder once turned the file it named into settings JSON. It is
// never read or written through: damage, moved aside itself, a regular file in its place.
TEST_F(LinkedFileTest, IsDamageReplacedByAFileAndWhatItNamedIsUntouched) {
    for (const bool targetThere : {true, false}) {
        SCOPED_TRACE(targetThere ? "a link to a file" : "a link to nothing");
        fs::remove_all(data);
        fs::remove_all(elsewhere);
        SetUp();
        if (targetThere) WriteText(target, R"({"lvl": 4})");
        log.Clear();
        {
            SettingsStore store(link);
            EXPECT_TRUE(store.Values().empty());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "a symbolic link, never followed"))
                << ErrorText();
            EXPECT_TRUE(fs::is_symlink(store.KeptAsideFile()));
            store.SetInt("lvl", 5);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
        EXPECT_EQ(SettingsStore(link).GetInt("lvl"), 5);
        if (targetThere)
            EXPECT_EQ(ReadText(target), R"({"lvl": 4})");
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        EXPECT_FALSE(fs::exists(elsewhere / "notes.txt.tmp"));
    }
}

// A link made after loading is replaced by the flush, never written through.
TEST_F(LinkedFileTest, AFlushReplacesALinkAndNeverWritesThroughIt) {
    fs::remove(link);
    WriteText(target, "notes");
    SettingsStore store(link);
    store.SetInt("lvl", 1);
    fs::create_symlink("../elsewhere/notes.txt", link);  // appeared after loading
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
    EXPECT_EQ(ReadText(target), "notes");
}

// A data folder of another user's is not this game's to write: left alone, as an unreadable
// file is. Only root can make one here.
TEST_F(FileKindTest, AFolderOfAnotherUserIsLeftAlone) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const fs::path theirs = folder / "theirs";
    fs::create_directory(theirs);
    WriteText(theirs / "settings.json", R"({"lvl": 7})");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    {
        SettingsStore store(theirs / "settings.json");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "belongs to another user")) << ErrorText();
        store.SetInt("lvl", 1);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadText(theirs / "settings.json"), R"({"lvl": 7})");
}

// Takes away, for this thread, root's right to read and write what its mode forbids, so that
// a file of mode 0000 is unreadable as it is for any other user.
class WithoutFilePermissionOverride {
public:
    WithoutFilePermissionOverride() {
        // Any other user is already bound by file modes, so there is nothing to drop or restore.
        if (geteuid() != 0) return;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits are in the first of the two
        // 32-bit sets. Only the effective set is reduced; the permitted set stays whole, which is
        // what lets the destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutFilePermissionOverride() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the rights a second time, possibly while the first object is still
    // meant to hold them back.
    WithoutFilePermissionOverride(const WithoutFilePermissionOverride&) = delete;
    WithoutFilePermissionOverride& operator=(const WithoutFilePermissionOverride&) = delete;

    bool Works() const { return geteuid() != 0 || dropped_; }

private:
    // Version 3 of the interface takes two data structures, hence the arrays of two. Process 0
    // means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

TEST_F(FileKindTest, AFileThatMayNotBeReadIsReportedAndLeftAlone) {
    const std::string saved = R"({"Cash": 900, "lvl": 7})";
    WriteText(file, saved);
    ::chmod(file.c_str(), 0);
    {
        // Declared before the store, so it is destroyed after it: the flush in the store's
        // destructor still runs without root's rights.
        WithoutFilePermissionOverride asAnyUser;
        if (!asAnyUser.Works()) GTEST_SKIP() << "root cannot give up reading every file here";
        SettingsStore store(file);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + file.string() +
                                                      "\" cannot be read: Permission denied; it "
                                                      "is left as it is and will not be "
                                                      "overwritten"))
            << ErrorText();
        // An unreadable file may hold good data, so unlike a damaged one it is not moved aside.
        EXPECT_TRUE(store.KeptAsideFile().empty());

        log.Clear();
        store.SetInt("lvl", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "the file there could not be read, so it is "
                                 "left as it is"))
            << ErrorText();
        EXPECT_TRUE(store.IsDirty());
    }  // the destructor's flush is refused too
    EXPECT_FALSE(fs::exists(kept));
    ::chmod(file.c_str(), 0600);
    // Readable again after the mode is restored, the file must hold exactly what was written at
    // the start.
    EXPECT_EQ(ReadText(file), saved);
}

// On a read-only mount the error is the creation of the temporary file, not the removal of
// one that is not there. The mount is made in a child's own mount namespace.
TEST_F(FileKindTest, AReadOnlyMountIsReportedAsSuch) {
    // Differs from the 0 and 1 the child ends with after its checks, so the parent can tell a skip
    // from a result.
    constexpr int kCannotMount = 77;
    const fs::path mounted = folder / "ro";
    fs::create_directory(mounted);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The new namespace starts as a copy whose mounts may still be shared, so the whole tree
        // is made private first. Without that step the tmpfs could appear outside the child.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mounted.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)
            _exit(kCannotMount);
        LogCapture childLog;
        SettingsStore store(mounted / "settings.json");
        store.SetInt("lvl", 1);
        const bool refused = !store.Flush();
        // The message must name the failed creation and its cause, and must not mention a
        // temporary file.
        const bool named = childLog.Contains(LogLevel::Error, "cannot create") &&
                           childLog.Contains(LogLevel::Error, "Read-only file system") &&
                           !childLog.Contains(LogLevel::Error, "temporary");
        // The child reports through its exit status, as its expectations would not reach the
        // parent. _exit skips the destructors, so the child does not clean up the fixture it
        // shares with the parent.
        _exit(refused && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this comes before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
