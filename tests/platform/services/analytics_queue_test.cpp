// The analytics queue on disk: segments, compaction, the cap, the cursor's numbers, the queue
// file of earlier versions and a write that fails half-way.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_test_util.h"
#include "platform/services/collector.h"

using namespace Platform;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr auto kTimeout = 20000ms;

std::vector<uint64_t> Range(uint64_t from, uint64_t to) {
    std::vector<uint64_t> out(to - from + 1);
    std::iota(out.begin(), out.end(), from);
    return out;
}

std::vector<uint64_t> Sequences(const std::vector<AnalyticsEvent>& events) {
    std::vector<uint64_t> out;
    for (const auto& e : events)
        out.push_back(e.sequence);
    return out;
}

uint64_t FolderBytes(const fs::path& folder) {
    uint64_t total = 0;
    for (const fs::path& segment : QueueSegments(folder))
        total += fs::file_size(segment);
    return total;
}

class AnalyticsQueueTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // Segments of about five events, a cap of about twenty.
    AnalyticsClient::Config Config(const std::string& endpoint = "") {
        AnalyticsClient::Config c;
        c.dataFolder = folder.Path();
        c.services.loaded = true;
        c.services.analyticsProjectKey = kKey;
        c.services.analyticsEndpoint = endpoint;
        c.services.uploadBatchSize = 50;
        c.services.uploadRetrySeconds = 1;
        c.services.uploadMaxRetrySeconds = 1;
        c.queueSegmentBytes = 5 * kLineBytes;
        c.queueMaxBytes = 20 * kLineBytes;
        return c;
    }
    static void LogNumbered(AnalyticsClient& client, int count) {
        for (int i = 0; i < count; ++i)
            client.LogEvent("event", {{"n", i}});
    }
    fs::path QueueFolder() const { return folder / "analytics/queue"; }
    nlohmann::json Cursor() const {
        return nlohmann::json::parse(ReadText(folder / "analytics/sent.json"), nullptr, false);
    }

    static constexpr size_t kLineBytes = 60;  // about one event's line
    TempFolder folder;
    LogCapture log;
};

TEST_F(AnalyticsQueueTest, SentSegmentsAreRemovedAndNumberingGoesOn) {
    Collector collector;
    collector.Serve();
    {
        AnalyticsClient client(Config(collector.Url()));
        ASSERT_TRUE(client.Initialize());
        for (int i = 0; i < 40; ++i) {
            client.LogEvent("event", {{"n", i}});
            ASSERT_TRUE(client.WaitUntilSent(client.LastSequence(), kTimeout));
        }
        // Rolled over all along, and what was sent is gone: the folder stays small.
        EXPECT_LE(QueueSegments(QueueFolder()).size(), 2u);
        EXPECT_LE(FolderBytes(QueueFolder()), 2 * Config().queueSegmentBytes + 2 * kLineBytes);
    }
    EXPECT_EQ(Cursor()["sentUpTo"], 40);
    EXPECT_GE(Cursor()["next"].get<uint64_t>(), 30u);
    // A sent segment left behind (by a crash before its removal) is removed unread: its
    // damaged line is never reported.
    WriteText(QueueFolder() / "00000000000000000001.jsonl", "damaged\n");
    AnalyticsClient client(Config(collector.Url()));
    EXPECT_FALSE(fs::exists(QueueFolder() / "00000000000000000001.jsonl"));
    EXPECT_EQ(client.LastSequence(), 40u);
    ASSERT_TRUE(client.Initialize());
    client.LogEvent("after");
    ASSERT_TRUE(client.WaitUntilSent(41, kTimeout));
    EXPECT_EQ(collector.Accepted(), Range(1, 41));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnalyticsQueueTest, ABacklogOverTheCapDropsTheOldestWithAWarning) {
    const int port = [] {
        Collector bound;  // a port that was just free; nobody listens there afterwards
        return bound.Port();
    }();
    {
        AnalyticsClient client(Config("http://127.0.0.1:" + std::to_string(port) + "/events"));
        ASSERT_TRUE(client.Initialize());
        LogNumbered(client, 100);
    }
    // Each warning counts what it dropped; the folder stays near the cap.
    uint64_t dropped = 0;
    for (const std::string& m : log.Messages(LogLevel::Warning)) {
        SCOPED_TRACE(m);
        const std::string head =
            "Analytics queue holds more than 1 KB of unsent events; the oldest ";
        ASSERT_EQ(m.rfind(head, 0), 0u);
        dropped += std::stoull(m.substr(head.size()));
        EXPECT_NE(m.find(" events are dropped"), std::string::npos);
    }
    EXPECT_GT(dropped, 50u);
    EXPECT_LT(dropped, 90u);
    EXPECT_LE(FolderBytes(QueueFolder()), Config().queueMaxBytes + Config().queueSegmentBytes);
    EXPECT_EQ(Sequences(ReadQueue(QueueFolder())), Range(dropped + 1, 100));

    // The collector back: the newest events arrive, each once, and numbering goes on.
    log.Clear();
    Collector collector;
    collector.Serve();
    AnalyticsClient client(Config(collector.Url()));
    ASSERT_TRUE(client.Initialize());
    ASSERT_TRUE(client.WaitUntilSent(100, kTimeout));
    client.LogEvent("after");
    ASSERT_TRUE(client.WaitUntilSent(101, kTimeout));
    EXPECT_EQ(collector.Accepted(), Range(dropped + 1, 101));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnalyticsQueueTest, WithoutAnEndpointTheQueueKeepsTheNewestQuietly) {
    {
        AnalyticsClient client(Config());
        LogNumbered(client, 100);
    }
    EXPECT_LE(FolderBytes(QueueFolder()), Config().queueMaxBytes + Config().queueSegmentBytes);
    AnalyticsClient client(Config());
    EXPECT_EQ(client.LastSequence(), 100u);
    EXPECT_TRUE(log.Entries().empty());
}

// The single queue file and cursor of installed earlier versions.
TEST_F(AnalyticsQueueTest, TheQueueFileOfEarlierVersionsIsMovedIntoSegments) {
    fs::create_directories(folder / "analytics");
    std::string legacy;
    for (uint64_t seq = 1; seq <= 12; ++seq) {
        AnalyticsEvent e;
        e.sequence = seq;
        e.name = "old";
        e.properties = {{"n", int32_t(seq)}};
        legacy += EncodeAnalyticsEvent(e) + "\n";
        if (seq == 6) legacy += "{\"seq\":7,\"na\n";  // a line torn long ago
    }
    WriteText(folder / "analytics/events.jsonl", legacy);
    WriteText(folder / "analytics/sent.json", "{\"sentUpTo\":4}\n");

    Collector collector;
    collector.Serve();
    {
        AnalyticsClient client(Config(collector.Url()));
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "events.jsonl\": line 7 is damaged"));
        EXPECT_FALSE(fs::exists(folder / "analytics/events.jsonl"));
        EXPECT_EQ(client.LastSequence(), 12u);
        ASSERT_TRUE(client.Initialize());
        client.LogEvent("new");
        ASSERT_TRUE(client.WaitUntilSent(13, kTimeout));
    }
    EXPECT_EQ(collector.Accepted(), Range(5, 13));
    // Moved once: a second start finds nothing to report or send.
    log.Clear();
    AnalyticsClient client(Config(collector.Url()));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(client.LastSequence(), 13u);
}

// Numbers that leave no room to count on are damage, never a reason to wrap to 0.
TEST_F(AnalyticsQueueTest, NumbersAtTheEndOfTheirRangeDoNotWrap) {
    const std::string top = std::to_string(std::numeric_limits<uint64_t>::max());
    struct Case {
        const char* name;
        std::string cursor;  // sent.json; empty: none
        std::string line;    // a line of the queue; empty: none
        uint64_t next;       // the number the next event gets
    };
    const std::vector<Case> cases = {
        {"sent up to 2^64-1", "{\"sentUpTo\":" + top + "}", "", 1},
        {"next at 2^64-1", "{\"sentUpTo\":0,\"next\":" + top + "}", "", 1},
        {"an event numbered 2^64-1", "", "{\"seq\":" + top + ",\"time\":1,\"name\":\"x\"}", 1},
        {"the last number there is", "{\"sentUpTo\":9007199254740990}", "", 9007199254740991},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "analytics");
        fs::create_directories(QueueFolder());
        if (!c.cursor.empty()) WriteText(folder / "analytics/sent.json", c.cursor);
        if (!c.line.empty()) WriteText(QueueFolder() / "00000000000000000001.jsonl", c.line + "\n");
        log.Clear();
        {
            AnalyticsClient client(Config());
            client.LogEvent("first");
            client.LogEvent("second");
        }
        std::vector<AnalyticsEvent> queued = ReadQueue(QueueFolder());
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued[0].sequence, c.next);
        EXPECT_EQ(queued[0].name, "first");
        for (const auto& e : queued)
            EXPECT_NE(e.sequence, 0u);
        if (c.next == 1) {
            EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        } else {  // the second event finds no number left, once
            EXPECT_EQ(queued.size(), 1u);
            EXPECT_EQ(log.Messages(LogLevel::Error),
                      (std::vector<std::string>{"Analytics sequence numbers are used up; events "
                                                "are no longer queued"}));
        }
    }
}

// Disk full, then room again: the torn line of the failed write is cut away before the next
// event, so only the event that did not fit is lost. The child writes under a file-size limit.
TEST_F(AnalyticsQueueTest, AFailedWriteIsCutBackBeforeTheNextEvent) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        AnalyticsClient client(Config());
        client.LogEvent("one");
        client.LogEvent("two");
        client.Flush();
        std::vector<fs::path> segments = QueueSegments(QueueFolder());
        if (segments.size() != 1) _exit(3);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit roomy = limit;
        limit.rlim_cur = fs::file_size(segments[0]) + 10;  // the next line is torn after 10 bytes
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        client.LogEvent("lost", {{"text", std::string(40, 'x')}});
        if (fs::file_size(segments[0]) != limit.rlim_cur) _exit(5);  // torn indeed
        if (setrlimit(RLIMIT_FSIZE, &roomy) != 0) _exit(6);
        client.LogEvent("three");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    AnalyticsClient client(Config());
    EXPECT_TRUE(log.Entries().empty());  // no damaged line
    std::vector<AnalyticsEvent> queued = ReadQueue(QueueFolder());
    EXPECT_EQ(Names(queued), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Sequences(queued), (std::vector<uint64_t>{1, 2, 4}));
    EXPECT_EQ(client.LastSequence(), 4u);
}

}  // namespace
