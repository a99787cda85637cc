// analytics-collector --data-dir DIR [--seconds N] -- COMMAND [ARGS...]
//
// Serves an analytics endpoint on 127.0.0.1 (any free port), points the data folder DIR at it
// (writes DIR/services.json, which must not exist yet), runs COMMAND, then opens DIR's queue as
// the next start would and lets it send what is left. Counts every event by (device, seq) and
// reports repeats, gaps and the queue folder. Everything stops by itself: COMMAND is killed after
// N seconds (default 900), the drain gives up after 30 s. Exit status 0 when every event arrived
// exactly once.

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "content/game_identity.h"
#include "platform/core/log.h"
#include "platform/services/analytics_client.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The handler fills this on the server's own threads while main reads it at the end, so both take
// the mutex. A sequence number that arrives twice stays one entry with count 2, which keeps
// repeats apart from distinct events.
struct Counts {
    std::mutex mutex;
    std::map<std::string, std::map<uint64_t, int>> seen;  // device -> seq -> times
    int batches = 0;
    // Also counted in `batches`; nothing of a damaged batch reaches `seen`.
    int damagedBatches = 0;
};

// A folder that does not exist gives an end iterator through `ec`, so the line then shows zeros
// instead of throwing.
void PrintQueue(const fs::path& folder, const char* when) {
    std::error_code ec;
    uint64_t bytes = 0;
    int files = 0, others = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        // The iterator still descends into the folder, so files below it are counted too.
        if (entry.is_directory(ec)) {
            ++others;
            continue;
        }
        ++files;
        bytes += entry.file_size(ec);
    }
    std::printf("queue folder %s: %d files, %d subfolders, %llu bytes\n", when, files, others,
                static_cast<unsigned long long>(bytes));
}

int Usage() {
    std::fprintf(stderr,
                 "usage: analytics-collector --data-dir DIR [--seconds N] -- COMMAND [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dataDir;
    int seconds = 900;
    int commandAt = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else if (a == "--") {
            // Everything after "--" belongs to the command, so its own options are not read here.
            // argv ends with a null pointer, so the tail can go to execvp as it is.
            commandAt = i + 1;
            break;
        } else {
            return Usage();
        }
    }
    // atoi gives 0 for text that is no number, so "--seconds abc" ends here as well; a "--" in
    // last place gives commandAt == argc.
    if (dataDir.empty() || seconds <= 0 || commandAt < 0 || commandAt >= argc) return Usage();
    fs::create_directories(dataDir);
    if (fs::exists(dataDir / "services.json")) {
        std::fprintf(stderr, "analytics-collector: %s/services.json exists; not replaced\n",
                     dataDir.c_str());
        return 2;
    }

    // Declared ahead of the server because the handler holds it by reference until the serving
    // thread is joined.
    Counts counts;
    httplib::Server server;
    server.Post("/events", [&](const httplib::Request& request, httplib::Response& response) {
        // With exceptions off, malformed JSON becomes a discarded value, which fails the is_object
        // test below.
        json body = json::parse(request.body, nullptr, false);
        std::lock_guard lock(counts.mutex);
        ++counts.batches;
        // The object test must come first, since indexing by key needs an object; a missing key
        // then reads as null and fails its type test.
        if (!body.is_object() || !body["device"].is_string() || !body["events"].is_array()) {
            ++counts.damagedBatches;
            response.status = 400;
            return;
        }
        auto& device = counts.seen[body["device"].get<std::string>()];
        for (const json& e : body["events"])
            if (e.is_object() && e["seq"].is_number_unsigned()) ++device[e["seq"].get<uint64_t>()];
        response.status = 200;
        response.set_content("{}", "application/json");
    });
    // Binding before the thread starts makes the port known in time for the URL; failure gives a
    // negative number.
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "analytics-collector: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/events";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command starts and reads it.
    std::ofstream(dataDir / "services.json")
        << json{{"analytics", {{"endpoint", url}}}}.dump() << "\n";

    // The command, killed when it overstays.
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[commandAt], argv + commandAt);
        std::perror("analytics-collector: exec");
        // _exit leaves the parent's copied stdio buffers and exit handlers alone; 127 is the
        // shell's status for a command that could not be run.
        _exit(127);
    }
    int status = 0;
    bool killed = false;
    for (;;) {
        // WNOHANG returns 0 while the child runs, so the loop can watch the clock between polls.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(seconds)) {
            kill(child, SIGKILL);
            killed = true;
            // Reaps the killed child. It ended by a signal, so the report below shows status -1.
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double ran =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("command %s after %.1f s (status %d)\n", killed ? "killed" : "ended", ran,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    PrintQueue(dataDir / "analytics", "after the command");

    // The next start: whatever the exit left unsent goes now.
    Platform::Log::SetConsole(true);
    // Kept outside the block because the verdict at the end compares it with what arrived.
    uint64_t last = 0;
    {
        // The client lives only in this block: it is gone before the folder is listed again and
        // before the server stops.
        Platform::ServiceSettings services = GameIdentity::LoadServices(dataDir);
        const auto opening = std::chrono::steady_clock::now();
        Platform::AnalyticsClient client({.dataFolder = dataDir, .services = services});
        std::printf(
            "next start opened the queue in %.2f ms\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening)
                .count());
        // Both numbers are taken before Initialize, so they show the queue as it was opened.
        last = client.LastSequence();
        const uint64_t before = client.UploadStatus().sentUpTo;
        client.Initialize();
        const bool drained = client.WaitUntilSent(last, std::chrono::seconds(30));
        std::printf("next start: %llu of %llu were confirmed, the rest %s\n",
                    static_cast<unsigned long long>(before), static_cast<unsigned long long>(last),
                    drained ? "sent" : "NOT sent within 30 s");
    }
    PrintQueue(dataDir / "analytics", "after the next start");
    // stop makes listen_after_bind return; without it the join would wait forever.
    server.stop();
    serving.join();

    std::lock_guard lock(counts.mutex);
    uint64_t events = 0, distinct = 0, repeats = 0, gaps = 0;
    for (const auto& [device, seqs] : counts.seen) {
        for (const auto& [seq, times] : seqs) {
            events += static_cast<uint64_t>(times);
            ++distinct;
            repeats += static_cast<uint64_t>(times - 1);
        }
        // Numbers are taken to start at 1, so the highest one is also the count expected. With 1,
        // 2 and 4 received, top is 4, the size is 3 and one is missing.
        const uint64_t top = seqs.empty() ? 0 : seqs.rbegin()->first;
        gaps += top - seqs.size();
        std::printf("device %s: seq %llu..%llu, %zu distinct\n", device.c_str(),
                    static_cast<unsigned long long>(seqs.empty() ? 0 : seqs.begin()->first),
                    static_cast<unsigned long long>(top), seqs.size());
    }
    std::printf(
        "batches %d (%d refused), events %llu, distinct (device, seq) %llu, repeats %llu, "
        "missing %llu, queued last %llu\n",
        counts.batches, counts.damagedBatches, static_cast<unsigned long long>(events),
        static_cast<unsigned long long>(distinct), static_cast<unsigned long long>(repeats),
        static_cast<unsigned long long>(gaps), static_cast<unsigned long long>(last));
    // Gaps cannot show a lost tail: with 1 to 8 received and 10 queued, gaps is 0, but distinct 8
    // differs from last 10.
    const bool once = repeats == 0 && gaps == 0 && counts.seen.size() == 1 && distinct == last;
    std::printf("%s\n", once ? "every event delivered once" : "NOT every event delivered once");
    // A command that had to be killed fails the run even when every event arrived; its own exit
    // status is only printed.
    return once && !killed ? 0 : 1;
}
