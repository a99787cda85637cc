// The upload of the analytics queue to a local collector. Every wait is a condition wait with a
// generous timeout; the client's back-off is a second, the least there is.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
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

std::vector<uint64_t> OneTo(uint64_t n) {
    std::vector<uint64_t> out(n);
    std::iota(out.begin(), out.end(), 1);
    return out;
}

// A loopback port that was free a moment ago, with nobody listening: connections are refused.
int RefusingPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    close(fd);
    return ntohs(address.sin_port);
}

class AnalyticsUploadTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    AnalyticsClient::Config Config(const std::string& endpoint, int batch = 2) {
        AnalyticsClient::Config c;
        c.dataFolder = folder.Path();
        c.services.loaded = true;
        c.services.analyticsProjectKey = kKey;
        c.services.analyticsEndpoint = endpoint;
        c.services.uploadBatchSize = batch;
        c.services.uploadRetrySeconds = 1;  // the least there is
        c.services.uploadMaxRetrySeconds = 1;
        return c;
    }
    // Logged before Initialize, so the batches are cut the same way each run.
    static void LogNumbered(AnalyticsClient& client, int count, int from = 1) {
        for (int i = from; i < from + count; ++i)
            client.LogEvent("event" + std::to_string(i), {{"n", i}, {"text", std::to_string(i)}});
    }
    uint64_t Cursor() const {
        auto doc = nlohmann::json::parse(ReadText(folder / "analytics/sent.json"), nullptr, false);
        return doc.is_object() ? doc.value("sentUpTo", uint64_t{0}) : 0;
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(AnalyticsUploadTest, EventsArriveOnceInOrderWithTheirTypes) {
    Collector collector;
    collector.Serve();
    AnalyticsClient client(Config(collector.Url(), 3));
    LogNumbered(client, 4);
    ASSERT_TRUE(client.Initialize());
    EXPECT_TRUE(client.IsUploading());
    LogNumbered(client, 3, 5);  // and some while it runs
    ASSERT_TRUE(client.WaitUntilSent(7, kTimeout));

    EXPECT_EQ(collector.Accepted(), OneTo(7));
    std::vector<Collector::Batch> batches = collector.Batches();
    EXPECT_EQ(batches[0].sequences, (std::vector<uint64_t>{1, 2, 3}));
    for (const auto& b : batches) {
        EXPECT_LE(b.sequences.size(), 3u);
        EXPECT_EQ(b.projectKey, kKey);
        EXPECT_EQ(b.body["device"], client.DeviceId());
    }
    const nlohmann::json& first = batches[0].body["events"][0];
    EXPECT_EQ(first["name"], "event1");
    EXPECT_TRUE(first["properties"]["n"].is_number_integer());
    EXPECT_EQ(first["properties"]["n"], 1);
    EXPECT_EQ(first["properties"]["text"], "1");
    EXPECT_EQ(Cursor(), 7u);
    client.Flush();
    EXPECT_TRUE(log.Entries().empty());
    // The queue keeps every event; the cursor says what is sent.
    EXPECT_EQ(ReadQueue(client.QueueFolder()).size(), 7u);
}

TEST_F(AnalyticsUploadTest, ACollectorAnsweringErrorsLosesNothing) {
    Collector collector;
    collector.status = 500;
    collector.Serve();
    AnalyticsClient client(Config(collector.Url()));
    LogNumbered(client, 3);
    ASSERT_TRUE(client.Initialize());
    ASSERT_TRUE(client.WaitForUpload(
        [](const AnalyticsUploadStatus& s) { return s.failedAttempts >= 3; }, kTimeout));
    EXPECT_EQ(client.UploadStatus().sentUpTo, 0u);
    EXPECT_FALSE(fs::exists(folder / "analytics/sent.json"));
    collector.status = 200;
    ASSERT_TRUE(client.WaitUntilSent(3, kTimeout));
    EXPECT_EQ(collector.Accepted(), OneTo(3));
    for (const auto& b : collector.Batches()) {
        if (b.answer == 500) {
            EXPECT_EQ(b.sequences, (std::vector<uint64_t>{1, 2}));  // retried
        }
    }

    client.LogEvent("after");  // the problems reach the log on the main thread, once
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"Analytics upload failed (answer 500); events stay "
                                        "queued and are sent again later"}));
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Analytics upload works again"}));
    for (const LogEntry& e : log.Entries()) {
        EXPECT_EQ(e.message.find(kKey), std::string::npos);
        EXPECT_EQ(e.message.find(collector.Url()), std::string::npos);
    }
}

TEST_F(AnalyticsUploadTest, ACollectorThatIsDownLosesNothing) {
    const int port = RefusingPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/events";
    {
        AnalyticsClient client(Config(url));
        LogNumbered(client, 3);
        ASSERT_TRUE(client.Initialize());
        ASSERT_TRUE(client.WaitForUpload(
            [](const AnalyticsUploadStatus& s) { return s.failedAttempts >= 2; }, kTimeout));
        EXPECT_EQ(client.UploadStatus().sentUpTo, 0u);
    }
    // The next run finds every event still unsent.
    Collector collector;
    collector.Serve();
    AnalyticsClient client(Config(collector.Url()));
    ASSERT_TRUE(client.Initialize());
    ASSERT_TRUE(client.WaitUntilSent(3, kTimeout));
    EXPECT_EQ(collector.Accepted(), OneTo(3));
}

TEST_F(AnalyticsUploadTest, ARestartSendsOnlyTheRest) {
    Collector collector;
    collector.onBatch = [](const Collector::Batch&, int before) { return before == 0 ? 200 : 500; };
    collector.Serve();
    {
        AnalyticsClient client(Config(collector.Url()));
        LogNumbered(client, 5);
        ASSERT_TRUE(client.Initialize());
        ASSERT_TRUE(client.WaitForUpload(
            [](const AnalyticsUploadStatus& s) { return s.failedAttempts >= 1; }, kTimeout));
        EXPECT_EQ(client.UploadStatus().sentUpTo, 2u);
    }
    EXPECT_EQ(Cursor(), 2u);
    collector.onBatch = nullptr;
    AnalyticsClient client(Config(collector.Url()));
    EXPECT_EQ(client.UploadStatus().sentUpTo, 2u);
    LogNumbered(client, 1, 6);
    ASSERT_TRUE(client.Initialize());
    ASSERT_TRUE(client.WaitUntilSent(6, kTimeout));
    EXPECT_EQ(collector.Accepted(), OneTo(6));
}

TEST_F(AnalyticsUploadTest, WithoutAnEndpointTheQueueStaysLocal) {
    AnalyticsClient client(Config(""));
    LogNumbered(client, 2);
    ASSERT_TRUE(client.Initialize());
    EXPECT_FALSE(client.IsUploading());
    EXPECT_FALSE(fs::exists(folder / "analytics/sent.json"));
    EXPECT_EQ(ReadQueue(client.QueueFolder()).size(), 2u);
}

TEST_F(AnalyticsUploadTest, OnlyHttpEndpointsAreUsed) {
    for (const char* endpoint : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1:80"}) {
        SCOPED_TRACE(endpoint);
        log.Clear();
        AnalyticsClient client(Config(endpoint));
        EXPECT_TRUE(client.Initialize());
        EXPECT_FALSE(client.IsUploading());
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  (std::vector<std::string>{"Analytics endpoint is not an http:// or https:// "
                                            "URL; events stay in the local queue"}));
    }
}

// A process killed while its second batch is in flight: the next run sends that batch again
// and nothing else twice.
TEST_F(AnalyticsUploadTest, AKillDuringABatchResendsAtMostThatBatch) {
    Collector collector;  // bound before the fork, served after it: the child starts no thread
    const std::string url = collector.Url();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        AnalyticsClient client(Config(url));
        LogNumbered(client, 6);
        client.Initialize();
        for (;;)
            pause();
    }
    std::atomic<bool> killed = false;
    collector.onBatch = [&](const Collector::Batch&, int before) {
        if (before == 1) {  // the second batch: the child dies before it hears the answer
            kill(child, SIGKILL);
            killed = true;
        }
        return 200;
    };
    collector.Serve();
    ASSERT_TRUE(collector.WaitForBatches(2));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Cursor(), 2u);

    AnalyticsClient client(Config(url));
    ASSERT_TRUE(client.Initialize());
    ASSERT_TRUE(client.WaitUntilSent(6, kTimeout));
    EXPECT_EQ(collector.Accepted(), (std::vector<uint64_t>{1, 2, 3, 4, 3, 4, 5, 6}));
    EXPECT_TRUE(log.Entries().empty());
}

// Back-off settings of any value become a sane clock duration: never a flood of retries (a
// failing endpoint hears again after a second at the soonest), one warning naming the key.
TEST_F(AnalyticsUploadTest, BackOffSettingsAreClampedToASaneRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double retry, maxRetry;
        double retryUsed;  // seconds from the first failed batch to the second
        std::vector<std::string> warnings;
    };
    const std::string retryKey = "Services setting \"analytics.uploadRetrySeconds\" must be from ";
    const std::string maxKey = "Services setting \"analytics.uploadMaxRetrySeconds\" must be from ";
    const std::vector<Case> cases = {
        {0, 300, 1, {retryKey + "1 to 3600 seconds; 1 is used"}},
        {-5, 300, 1, {retryKey + "1 to 3600 seconds; 1 is used"}},
        {nan, 300, 2, {retryKey + "1 to 3600 seconds; 2 is used"}},
        {1e308, 300, 3600, {retryKey + "1 to 3600 seconds; 3600 is used"}},
        {1e308,
         1e308,
         3600,
         {retryKey + "1 to 3600 seconds; 3600 is used",
          maxKey + "1 to 86400 seconds; 86400 is used"}},
        {0.001,
         0.001,
         1,
         {retryKey + "1 to 3600 seconds; 1 is used", maxKey + "1 to 86400 seconds; 1 is used"}},
        {2, nan, 2, {maxKey + "1 to 86400 seconds; 300 is used"}},
    };
    Collector collector;
    collector.status = 500;
    std::mutex arrivalsMutex;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    collector.onBatch = [&](const Collector::Batch&, int) {
        std::lock_guard lock(arrivalsMutex);
        arrivals.push_back(std::chrono::steady_clock::now());
        return 500;
    };
    collector.Serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.retry) + " / " + std::to_string(c.maxRetry));
        log.Clear();
        {
            std::lock_guard lock(arrivalsMutex);
            arrivals.clear();
        }
        auto config = Config(collector.Url());
        config.services.uploadRetrySeconds = c.retry;
        config.services.uploadMaxRetrySeconds = c.maxRetry;
        AnalyticsClient client(config);
        LogNumbered(client, 1);
        ASSERT_TRUE(client.Initialize());
        EXPECT_EQ(log.Messages(LogLevel::Warning), c.warnings);
        ASSERT_TRUE(client.WaitForUpload(
            [](const AnalyticsUploadStatus& s) { return s.failedAttempts >= 1; }, kTimeout));
        if (c.retryUsed > 60) {
            // An hour away: no second batch comes while the test waits.
            EXPECT_FALSE(client.WaitForUpload(
                [](const AnalyticsUploadStatus& s) { return s.failedAttempts >= 2; }, 500ms));
            std::lock_guard lock(arrivalsMutex);
            EXPECT_EQ(arrivals.size(), 1u);
            continue;
        }
        // The retry comes no sooner than the clamped back-off after the first batch arrived;
        // a loaded machine can only make the gap longer, so the check holds at any load.
        ASSERT_TRUE(client.WaitForUpload(
            [](const AnalyticsUploadStatus& s) { return s.failedAttempts >= 2; }, kTimeout));
        std::lock_guard lock(arrivalsMutex);
        ASSERT_GE(arrivals.size(), 2u);
        const std::chrono::duration<double> gap = arrivals[1] - arrivals[0];
        EXPECT_GE(gap.count(), c.retryUsed - 0.01);
    }
}

// A normal exit while the collector is still answering a batch: the answer is waited for (a
// moment) and recorded, so the next start does not send that batch again.
TEST_F(AnalyticsUploadTest, AnExitWaitsForTheAnswerToTheBatchInFlight) {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false, clientGone = false;
    Collector collector;
    collector.onBatch = [&](const Collector::Batch&, int before) {
        std::unique_lock lock(mutex);
        if (before == 0) {
            arrived = true;
            changed.notify_all();
            // A slow answer: it comes once the client is gone, or after a second and a half.
            changed.wait_for(lock, 1500ms, [&] { return clientGone; });
        }
        return 200;
    };
    collector.Serve();
    auto client = std::make_unique<AnalyticsClient>(Config(collector.Url()));
    LogNumbered(*client, 2);
    ASSERT_TRUE(client->Initialize());
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kTimeout, [&] { return arrived; }));
    }
    client.reset();  // the quit, with the first batch in flight
    {
        std::lock_guard lock(mutex);
        clientGone = true;
    }
    changed.notify_all();
    ASSERT_TRUE(collector.WaitForBatches(1));
    EXPECT_EQ(Cursor(), 2u);

    AnalyticsClient again(Config(collector.Url()));
    LogNumbered(again, 1, 3);
    ASSERT_TRUE(again.Initialize());
    ASSERT_TRUE(again.WaitUntilSent(3, kTimeout));
    EXPECT_EQ(collector.Accepted(), OneTo(3));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
