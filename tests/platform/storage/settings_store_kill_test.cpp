// A flush killed at any moment must leave the last or the one-before-last flushed state.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 200;
constexpr int kKeys = 40;  // a file of about a kilobyte, so a torn write would show
constexpr int kMaxDelayMicros = 1500;

std::string KeyName(int i) {
    return "key" + std::to_string(i);
}

// Every key tells the counter, so a file mixing two states cannot pass for either.
void Fill(SettingsStore& store, int counter) {
    store.SetInt("counter", counter);
    for (int i = 0; i < kKeys; ++i)
        store.SetInt(KeyName(i), counter * 1000 + i);
}

// The child: flushes one state after another and reports each one once it is durable.
[[noreturn]] void FlushForever(const fs::path& file, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        SettingsStore store(file);
        for (int counter = store.GetInt("counter") + 1;; ++counter) {
            Fill(store, counter);
            if (!store.Flush()) _exit(3);
            if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
        }
    } catch (...) {
        _exit(5);
    }
}

// One report from the child; false at the end of the pipe (the child is gone).
bool ReadReport(int fd, int& counter) {
    for (;;) {
        ssize_t n = read(fd, &counter, sizeof counter);
        if (n == sizeof counter) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;  // reports are atomic pipe writes, so nothing partial arrives
    }
}

void SpinMicros(int micros) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (std::chrono::steady_clock::now() < end) {
    }
}

class SettingsStoreKillTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
};

TEST_F(SettingsStoreKillTest, AKilledFlushLeavesTheLastOrThePreviousState) {
    TempFolder folder;
    const fs::path file = folder / "settings.json";
    {
        SettingsStore store(file);
        Fill(store, 0);
        ASSERT_TRUE(store.Flush());
    }

    Random random(0x5e771e5);
    int durable = 0;  // the counter last read back from the file
    int newer = 0;    // rounds whose last flush landed before its report was sent
    for (int round = 0; round < kRounds; ++round) {
        const int reportsToAwait = random.Range(0, 3);
        const int delayMicros = random.Range(0, kMaxDelayMicros);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            FlushForever(file, fds[1]);
        }
        close(fds[1]);

        int reported = durable;
        for (int i = 0, counter = 0; i < reportsToAwait && ReadReport(fds[0], counter); ++i)
            reported = counter;
        SpinMicros(delayMicros);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int counter = 0; ReadReport(fds[0], counter);)
            reported = counter;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended by itself, status " << status;

        LogCapture log;
        SettingsStore check(file);
        ASSERT_TRUE(log.Entries().empty()) << "round " << round << ": " << log.Entries()[0].message;
        const int counter = check.GetInt("counter", -1);
        ASSERT_TRUE(counter == reported || counter == reported + 1)
            << "round " << round << ": file holds " << counter << ", last report " << reported;
        ASSERT_EQ(check.Values().size(), static_cast<size_t>(kKeys + 1)) << "round " << round;
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(check.GetInt(KeyName(i)), counter * 1000 + i) << "round " << round;
        newer += counter == reported + 1;
        durable = counter;
    }
    EXPECT_FALSE(fs::exists(folder / "settings.json.damaged-1"));
    RecordProperty("final_counter", durable);
    RecordProperty("rounds_ending_on_unreported_flush", newer);
}

}  // namespace
