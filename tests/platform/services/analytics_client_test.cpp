/*
 * Runs an analytics client on a temporary folder and compares what its observers receive, what its
 * queue files hold and what it logs. An event reaches observers during the LogEvent call, so tests
 * can check their copies at once. The queue on disk lags behind, so a test that reads it back
 * first calls Flush or lets the client's scope end. Tests of a restart rely on that same scope:
 * the first client is destroyed before a second one opens the folder and takes up its identifier
 * and numbering.
 */
#include "platform/services/analytics_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_test_util.h"
#include "platform/storage/durable_hook.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// GoogleTest builds a new fixture object for each test, so no test sees the queue, identifier file
// or log entries of another. Clients are locals of the test body and are destroyed before the
// folder they write to.
class AnalyticsClientTest : public ::testing::Test {
protected:
    // Only the console output is turned off; messages still reach the capture in log, which the
    // tests read.
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    AnalyticsClient::Config Config() {
        AnalyticsClient::Config c;
        c.dataFolder = folder.Path();
        c.services.analyticsProjectKey = kKey;
        // Two is small enough to show both states: one event stays unsynced, the second brings a
        // sync. The test of the durable write hook counts on this number.
        c.services.queueSyncEvery = 2;
        return c;
    }
    fs::path QueueFolder() const { return folder / "analytics/queue"; }
    // Where the queue of earlier versions kept every event.
    fs::path LegacyQueueFile() const { return folder / "analytics/events.jsonl"; }

    TempFolder folder;
    LogCapture log;
};

TEST_F(AnalyticsClientTest, EventsGoToObserversAndTheQueueWithTheirValueTypes) {
    AnalyticsClient client(Config());
    std::vector<AnalyticsEvent> seen;
    // The connection has to be kept in a variable, since the subscription ends when its connection
    // is destroyed.
    AnalyticsConnection connection =
        client.Subscribe([&](const AnalyticsEvent& e) { seen.push_back(e); });
    ASSERT_TRUE(client.Initialize());
    client.LogEvent("session_first");
    client.LogEvent("level_completed", {{"level_id", "3"}});
    client.LogEvent("level_start", {{"level_id", 3}});
    client.LogEvent("session_start", {{"Session_count", 2}, {"User_id", client.DeviceId()}});

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(Names(seen), (std::vector<std::string>{"session_first", "level_completed",
                                                     "level_start", "session_start"}));
    EXPECT_TRUE(seen[0].properties.empty());
    // The text "3" and the number 3 must stay different values, both for observers and after the
    // trip through the queue file.
    EXPECT_EQ(seen[1].properties.at("level_id"), AnalyticsValue(std::string("3")));
    EXPECT_EQ(seen[2].properties.at("level_id"), AnalyticsValue(3));
    EXPECT_NE(seen[1].properties.at("level_id"), seen[2].properties.at("level_id"));
    // Numbering starts at 1 in a new folder, so the event at index 0 has sequence 1.
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].sequence, i + 1);

    ASSERT_TRUE(client.Flush());
    // Whole events are compared, so a number, name, property or value type lost in writing or
    // reading would fail here.
    EXPECT_EQ(ReadQueue(QueueFolder()), seen);
    EXPECT_TRUE(log.Entries().empty());
}

// A global, because the hook function takes no argument that could carry a counter.
int durableWrites = 0;
void CountDurableWrite() {
    ++durableWrites;
}

// The browser build copies the data folder to IndexedDB when this hook runs: every sync of the
// queue (each second event here, and a flush) must run it, an event left unsynced must not.
TEST_F(AnalyticsClientTest, EachSyncOfTheQueueRunsTheDurableWriteHook) {
    AnalyticsClient client(Config());
    ASSERT_TRUE(client.Initialize());  // the device identifier's file is written
    // The counter outlives a single test run in the process, so it is zeroed before counting.
    durableWrites = 0;
    SetDurableWriteHook(CountDurableWrite);
    client.LogEvent("a");
    EXPECT_EQ(durableWrites, 0);
    client.LogEvent("b");
    EXPECT_EQ(durableWrites, 1);
    // The third event alone does not fill a pair, so it is the flush that syncs it and raises the
    // count from 1 to 2.
    client.LogEvent("c");
    ASSERT_TRUE(client.Flush());
    EXPECT_EQ(durableWrites, 2);
    ASSERT_TRUE(client.Flush());  // nothing left unsynced
    EXPECT_EQ(durableWrites, 2);
    // The hook is set for the whole process; clearing it also keeps the client's destruction below
    // from being counted.
    SetDurableWriteHook(nullptr);
}

TEST_F(AnalyticsClientTest, TheDeviceIdentifierAndTheNumberingLastAcrossRuns) {
    std::string device;
    {
        AnalyticsClient client(Config());
        device = client.DeviceId();
        client.LogEvent("a");
        client.LogEvent("b");
        // With a sync at every second event this third one is still pending when the scope ends,
        // so the destructor has to bring it to disk for the next client to count on from 3.
        client.LogEvent("c");
    }
    EXPECT_TRUE(IsValidAnalyticsProjectKey(device));  // the same form: 32 lowercase hex digits
    AnalyticsClient again(Config());
    EXPECT_EQ(again.DeviceId(), device);
    EXPECT_EQ(again.LastSequence(), 3u);
    again.LogEvent("d");
    again.Flush();
    std::vector<AnalyticsEvent> queued = ReadQueue(QueueFolder());
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(queued[3].name, "d");
    EXPECT_EQ(queued[3].sequence, 4u);
}

TEST_F(AnalyticsClientTest, ADamagedDeviceFileIsKeptAsideAndReplaced) {
    // No client has run yet, so the folder must be made by hand before the bad file is put in it.
    fs::create_directories(folder / "analytics");
    WriteText(folder / "analytics/device_id", "not an id");
    AnalyticsClient client(Config());
    EXPECT_TRUE(IsValidAnalyticsProjectKey(client.DeviceId()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged; a new identifier is made"));
    EXPECT_EQ(ReadText(folder / "analytics/device_id.damaged-1"), "not an id");
    EXPECT_EQ(ReadText(folder / "analytics/device_id"), client.DeviceId() + "\n");
}

TEST_F(AnalyticsClientTest, AKeyOfAnyOtherFormIsRefusedAndTheGameRunsOn) {
    // The non-empty keys each break one part of the form: capital letters, 16 digits, 34 digits,
    // and the right length with letters outside a to f.
    for (const char* bad :
         {"", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef",
          "0123456789abcdef0123456789abcdef00", "zz23456789abcdef0123456789abcdef"}) {
        SCOPED_TRACE(bad);
        // The capture is shared by all rounds of the loop; without clearing, the count of exactly
        // one error would fail from the second round on.
        log.Clear();
        auto config = Config();
        config.services.analyticsProjectKey = bad;
        AnalyticsClient client(config);
        client.SetLogging(true);
        EXPECT_FALSE(client.Initialize());
        EXPECT_FALSE(client.IsInitialized());
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        EXPECT_EQ(log.Messages(LogLevel::Error)[0],
                  "Analytics project key is not 32 lowercase hexadecimal characters; it is "
                  "refused and events stay in the local queue");
        std::vector<AnalyticsEvent> seen;
        auto connection = client.Subscribe([&](const AnalyticsEvent& e) { seen.push_back(e); });
        client.LogEvent("level_start", {{"level_id", 1}});
        EXPECT_EQ(seen.size(), 1u);
        // A search for an empty string succeeds at position 0 of any message, so the check makes
        // sense only for a key with characters.
        if (*bad) {
            for (const LogEntry& e : log.Entries())
                EXPECT_EQ(e.message.find(bad), std::string::npos) << e.message;
        }
    }
}

TEST_F(AnalyticsClientTest, ItsOwnLoggingSwitchNeverShowsTheKey) {
    AnalyticsClient client(Config());
    client.LogEvent("quiet");
    EXPECT_TRUE(log.Entries().empty());
    client.SetLogging(true);
    client.SetAutomaticSessionTracking(true);
    ASSERT_TRUE(client.Initialize());
    client.LogEvent("level_start", {{"level_id", 1}});
    // The exact list also proves that the event logged before the switch was turned on left no
    // message later.
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Analytics: session tracking on", "Analytics: initialised",
                                        "Analytics: event \"level_start\""}));
    // A second call still returns true and only adds a warning, so callers may repeat it.
    EXPECT_TRUE(client.Initialize());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already initialised"));
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.message.find(kKey), std::string::npos);
    // The flush puts the events into the segments first, otherwise the search for the key could
    // pass on files that lack them.
    client.Flush();
    for (const fs::path& segment : QueueSegments(QueueFolder()))
        EXPECT_EQ(ReadText(segment).find(kKey), std::string::npos);
}

TEST_F(AnalyticsClientTest, SessionTrackingTagsEventsWithTheSession) {
    AnalyticsClient client(Config());
    std::vector<AnalyticsEvent> seen;
    auto connection = client.Subscribe([&](const AnalyticsEvent& e) { seen.push_back(e); });
    // Observers are served even though Initialize is not called in this test.
    client.LogEvent("before");
    client.SetAutomaticSessionTracking(true);
    client.LogEvent("during");
    client.SetAutomaticSessionTracking(false);
    client.LogEvent("after");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].session, "");
    EXPECT_EQ(seen[1].session.size(), 16u);
    EXPECT_EQ(seen[2].session, "");
}

// Events are built in room the client keeps: nothing of one may reach the next, also when an
// observer logs an event while another is being told.
TEST_F(AnalyticsClientTest, EachEventIsItsOwnAlsoWhenAnObserverLogsOne) {
    AnalyticsClient client(Config());
    std::vector<AnalyticsEvent> seen;
    auto connection = client.Subscribe([&](const AnalyticsEvent& e) {
        seen.push_back(e);
        // The test on the name stops the recursion: the nested event enters this observer too, but
        // logs nothing further.
        if (e.name == "level_completed_with_a_long_name") client.LogEvent("reward_given");
        seen.push_back(e);  // as it is after the nested one
    });
    ASSERT_TRUE(client.Initialize());
    client.LogEvent("level_completed_with_a_long_name", {{"level_id", 3}, {"stars", 2}});
    // A short name without properties follows a long one with two, so anything left over from the
    // earlier event would show.
    client.LogEvent("short");
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(Names(seen), (std::vector<std::string>{
                               "level_completed_with_a_long_name", "reward_given", "reward_given",
                               "level_completed_with_a_long_name", "short", "short"}));
    // Index 0 is the outer event before the nested call and index 3 the same event after it; 1 and
    // 2 are the nested one. Equality shows that the nested call did not overwrite the outer event.
    EXPECT_EQ(seen[3], seen[0]);
    EXPECT_EQ(seen[0].properties.size(), 2u);
    EXPECT_EQ(seen[0].sequence, 1u);
    EXPECT_EQ(seen[1].sequence, 2u);
    EXPECT_TRUE(seen[1].properties.empty());
    EXPECT_EQ(seen[4].sequence, 3u);
    EXPECT_TRUE(seen[4].properties.empty());
    ASSERT_TRUE(client.Flush());
    // Each event is queued once, and the outer one stands before the nested one, in the order of
    // their numbers 1, 2, 3.
    EXPECT_EQ(ReadQueue(QueueFolder()), (std::vector<AnalyticsEvent>{seen[0], seen[1], seen[4]}));
}

TEST_F(AnalyticsClientTest, DamagedLinesAreSkippedAndLaterOnesKept) {
    {
        AnalyticsClient client(Config());
        client.LogEvent("one");
        client.LogEvent("two");
    }
    // The steps below rewrite one file, so both events must be in the same segment.
    ASSERT_EQ(QueueSegments(QueueFolder()).size(), 1u);
    const fs::path segment = QueueSegments(QueueFolder())[0];
    std::string text = ReadText(segment);
    // A line in the middle damaged, and a torn last line as a power loss leaves it.
    WriteText(segment, "{\"seq\":9,\"name\":\"torn\n" + text + "{\"seq\":3,\"na");
    {
        AnalyticsClient client(Config());
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line 1 is damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line 4 is damaged"));
        // The numbers 9 and 3 in the damaged lines do not count; the highest sound one is 2, so
        // "three" gets 3.
        EXPECT_EQ(client.LastSequence(), 2u);
        client.LogEvent("three");
    }
    log.Clear();
    std::vector<AnalyticsEvent> queued = ReadQueue(QueueFolder());
    // The torn end has no line break, so "three" can be read back only if it was not joined to
    // that text.
    EXPECT_EQ(Names(queued), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(queued.back().sequence, 3u);
    AnalyticsClient reopened(Config());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);  // the same two, nothing new
}

TEST_F(AnalyticsClientTest, AConnectionEndsItsSubscription) {
    AnalyticsClient client(Config());
    int first = 0, second = 0;
    AnalyticsConnection a = client.Subscribe([&](const AnalyticsEvent&) { ++first; });
    AnalyticsConnection b;
    // The variable b is declared beforehand so that the callback can refer to it and disconnect
    // it; "x" is counted and "y" no longer arrives.
    b = client.Subscribe([&](const AnalyticsEvent&) {
        ++second;
        b.Disconnect();  // from inside its own call
    });
    client.LogEvent("x");
    client.LogEvent("y");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(b.Connected());
    {
        // Moving hands the subscription over, so it ends with the inner scope and "z" leaves the
        // count at 2.
        AnalyticsConnection moved = std::move(a);
        EXPECT_TRUE(moved.Connected());
    }
    client.LogEvent("z");
    EXPECT_EQ(first, 2);
}

TEST_F(AnalyticsClientTest, AConnectionMayOutliveItsClient) {
    AnalyticsConnection c;
    {
        AnalyticsClient client(Config());
        c = client.Subscribe([](const AnalyticsEvent&) {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    // Disconnecting after the client is gone must do nothing; the test passes by getting through
    // this call.
    c.Disconnect();
}

TEST_F(AnalyticsClientTest, TheDefaultInstanceIsTheCurrentOne) {
    EXPECT_EQ(AnalyticsClient::DefaultInstanceOrNull(), nullptr);
    AnalyticsClient outer(Config());
    // This configuration names no data folder, so the two clients do not share a queue on disk.
    AnalyticsClient::Config memory;
    AnalyticsClient inner(memory);
    {
        AnalyticsClient::CurrentScope a(outer);
        EXPECT_EQ(&AnalyticsClient::DefaultInstance(), &outer);
        {
            // Scopes nest: the inner one takes over, and its end brings back the outer client
            // rather than none.
            AnalyticsClient::CurrentScope b(inner);
            EXPECT_EQ(&AnalyticsClient::DefaultInstance(), &inner);
        }
        EXPECT_EQ(&AnalyticsClient::DefaultInstance(), &outer);
    }
    EXPECT_EQ(AnalyticsClient::DefaultInstanceOrNull(), nullptr);
}

TEST_F(AnalyticsClientTest, AClientWithoutADataFolderKeepsNothingOnDisk) {
    AnalyticsClient::Config config;
    config.services.analyticsProjectKey = kKey;
    AnalyticsClient client(config);
    EXPECT_TRUE(client.Initialize());
    EXPECT_TRUE(IsValidAnalyticsProjectKey(client.DeviceId()));
    int seen = 0;
    auto connection = client.Subscribe([&](const AnalyticsEvent&) { ++seen; });
    client.LogEvent("x");
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(client.QueueFolder().empty());
    // The fixture's folder was never given to this client, so a file in it would mean a path came
    // from somewhere other than the configuration.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
