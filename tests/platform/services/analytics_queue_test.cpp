// The analytics queue on disk: segments, compaction, the cap, the cursor's numbers, the queue
// file of earlier versions and a write that fails half-way.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_cursor.h"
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
        const std::string head = "Analytics queue: its oldest ";
        ASSERT_EQ(m.rfind(head, 0), 0u);
        dropped += std::stoull(m.substr(head.size()));
        EXPECT_NE(m.find(" unsent events ("), std::string::npos);
        EXPECT_NE(m.find(" bytes) are dropped to keep it within 1200 bytes"), std::string::npos);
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

// Numbers that leave no room to count on are damage, never a reason to wrap to 0 or to stop
// for good: numbering goes on from the highest sound number, and the damage is reported once.
TEST_F(AnalyticsQueueTest, NumbersAtTheEndOfTheirRangeDoNotWrap) {
    const std::string top = std::to_string(std::numeric_limits<uint64_t>::max());
    const std::string limit = std::to_string(kMaxAnalyticsSequence);  // 2^53 - 1
    auto line = [](const std::string& seq) {
        return "{\"seq\":" + seq + ",\"time\":1,\"name\":\"x\"}";
    };
    struct Case {
        const char* name;
        std::string cursor;   // sent.json; empty: none
        std::string segment;  // the name of a segment of the queue, with `line` in it
        std::string line;
        uint64_t next;  // the number the next event gets
    };
    const std::string one = "00000000000000000001.jsonl";
    const std::vector<Case> cases = {
        {"sent up to 2^64-1", "{\"sentUpTo\":" + top + "}", "", "", 1},
        {"next at 2^64-1", "{\"sentUpTo\":0,\"next\":" + top + "}", "", "", 1},
        {"an event numbered 2^64-1", "", one, line(top), 1},
        {"sent up to 2^53-1", "{\"sentUpTo\":" + limit + "}", "", "", 1},
        {"next at 2^53-1", "{\"sentUpTo\":3,\"next\":" + limit + "}", "", "", 4},
        {"an event numbered 2^53-1", "", one, line(limit), 1},
        {"a segment named 2^53-1", "", "0000" + limit + ".jsonl", line("41"), 42},
        {"the last number there is", "{\"sentUpTo\":9007199254740989}", "", "", 9007199254740990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "analytics");
        fs::create_directories(QueueFolder());
        if (!c.cursor.empty()) WriteText(folder / "analytics/sent.json", c.cursor);
        if (!c.segment.empty()) WriteText(QueueFolder() / c.segment, c.line + "\n");
        log.Clear();
        {
            AnalyticsClient client(Config());
            client.LogEvent("first");
            client.LogEvent("second");
        }
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        const std::vector<AnalyticsEvent> queued = ReadQueue(QueueFolder());
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued[0].name, "first");
        if (c.next == 9007199254740990u) {  // the second event finds no number left, once
            EXPECT_EQ(Sequences(queued), std::vector<uint64_t>{c.next});
            EXPECT_EQ(errors, (std::vector<std::string>{"Analytics sequence numbers are used up; "
                                                        "events are no longer queued"}));
            continue;
        }
        EXPECT_EQ(Sequences(queued), (std::vector<uint64_t>{c.next, c.next + 1}));
        EXPECT_EQ(errors.size(), 1u);
        if (!c.line.empty() && c.segment == one) continue;  // a damaged line, reported each start
        // A damaged number is replaced (a segment's name moved aside): reported once.
        log.Clear();
        AnalyticsClient again(Config());
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
        EXPECT_EQ(again.LastSequence(), c.next + 1);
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

// A pipe or a link as the newest segment (or the cursor) once hung the game at start: its
// open waited for a writer, or a link to /dev/zero streamed for ever. Each is damage now,
// reported and moved aside (a link itself, never what it names), and the queue goes on in a
// regular file. The child runs under an alarm, so a hang fails the test instead of holding it.
TEST_F(AnalyticsQueueTest, AHostileNewestSegmentOrCursorIsDamageAndTheQueueGoesOn) {
    const fs::path outside = folder / "outside.txt";
    const std::string newest = "00000000000000000003.jsonl";
    struct Case {
        const char* name;
        std::string file;  // in analytics/, or the queue's folder for a segment
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a pipe", newest, [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
        {"a link to /dev/zero", newest,
         [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a link to a file elsewhere", newest,
         [&](const fs::path& f) { fs::create_symlink(outside, f); }},
        {"a folder", newest, [](const fs::path& f) { fs::create_directory(f); }},
        {"the cursor a link elsewhere", "sent.json",
         [&](const fs::path& f) { fs::create_symlink(outside, f); }},
        {"the cursor a pipe", "sent.json", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "analytics");
        fs::create_directories(QueueFolder());
        WriteText(outside, "not the game's");
        AnalyticsEvent older;
        older.sequence = 1;
        older.name = "older";
        WriteText(QueueFolder() / "00000000000000000001.jsonl", EncodeAnalyticsEvent(older) + "\n");
        const bool segment = c.file == newest;
        c.make(segment ? QueueFolder() / c.file : folder / "analytics" / c.file);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            LogCapture childLog;
            {
                AnalyticsClient client(Config());
                client.LogEvent("after");
            }
            const bool reported = childLog.Contains(LogLevel::Error, "is damaged");
            _exit(reported ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (!WIFEXITED(status)) {
            ADD_FAILURE() << "killed by signal " << WTERMSIG(status) << " (a hang)";
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the damage is not reported";
        EXPECT_EQ(ReadText(outside), "not the game's");
        const fs::path replaced = segment ? QueueFolder() / c.file : folder / "analytics" / c.file;
        EXPECT_TRUE(fs::exists(fs::symlink_status(replaced.string() + ".damaged-1")) || !segment);
        const std::vector<AnalyticsEvent> queued = ReadQueue(QueueFolder());
        EXPECT_TRUE(!queued.empty() && queued.back().name == "after");
        for (const fs::path& s : QueueSegments(QueueFolder()))
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s))) << s;
        if (!segment) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(replaced)));
        }
    }
}

// An old single-file queue just under the cap once lost its oldest segment at the first
// compaction, with a warning of "more than" the cap: what fits is kept whole.
TEST_F(AnalyticsQueueTest, AMigratedQueueThatFitsInTheCapKeepsEveryEvent) {
    fs::create_directories(folder / "analytics");
    std::string legacy;
    uint64_t seq = 0;
    AnalyticsEvent e;
    e.name = "old";
    while (true) {
        e.sequence = seq + 1;
        const std::string line = EncodeAnalyticsEvent(e) + "\n";
        if (legacy.size() + line.size() > Config().queueMaxBytes) break;
        legacy += line;
        ++seq;
    }
    WriteText(folder / "analytics/events.jsonl", legacy);
    const std::string nobody = "http://127.0.0.1:1/events";  // drops are warned of with one
    {
        AnalyticsClient client(Config(nobody));
        client.LogEvent("new");
    }
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << log.Messages(LogLevel::Warning)[0];
    EXPECT_EQ(Sequences(ReadQueue(QueueFolder())), Range(1, seq + 1));

    // Over the cap, the warning says what was dropped.
    fs::remove_all(folder / "analytics");
    fs::create_directories(folder / "analytics");
    e.sequence = seq + 1;
    WriteText(folder / "analytics/events.jsonl", legacy + EncodeAnalyticsEvent(e) + "\n");
    log.Clear();
    AnalyticsClient client(Config(nobody));
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find(
                  "its oldest 1 unsent events (" + std::to_string(legacy.find('\n') + 1) +
                  " bytes) do not fit in the queue's 1200 bytes"),
              std::string::npos)
        << log.Messages(LogLevel::Warning)[0];
}
