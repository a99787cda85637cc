/*
 * Runs a small HTTP server inside the test process and keeps what it receives for later checks.
 * The constructor binds the port, so Url() is usable before Serve() starts the thread that
 * answers. That thread adds to the batch list while the test reads it, so both sides go through
 * one mutex, and a condition variable wakes waiting tests.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

// A local analytics endpoint on a loopback port: records every POSTed batch and answers with
// `status` (or what `onBatch` returns).
class Collector {
public:
    struct Batch {
        std::vector<uint64_t> sequences;
        std::vector<std::string> names;
        nlohmann::json body;
        std::string projectKey;
        int answer = 0;
    };

    // Binds at once, so that clients may connect; Serve() starts answering.
    Collector() {
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& res) {
            Batch batch;
            // This parse does not throw: a body that is not JSON is still recorded and answered,
            // just without sequences.
            batch.body = nlohmann::json::parse(request.body, nullptr, false);
            batch.projectKey = request.get_header_value("X-Project-Key");
            if (batch.body.is_object() && batch.body["events"].is_array())
                for (const auto& e : batch.body["events"]) {
                    batch.sequences.push_back(e["seq"].get<uint64_t>());
                    batch.names.push_back(e["name"].get<std::string>());
                }
            int answer = status;
            // Count() is taken before this batch is stored, so the first batch gets 0. The mutex
            // is free while onBatch runs, so it may block without holding up readers.
            if (onBatch) answer = onBatch(batch, Count());
            batch.answer = answer;
            {
                std::lock_guard lock(mutex_);
                batches_.push_back(std::move(batch));
            }
            // Waiters wake before the response is sent, so a counted batch may still be unanswered
            // at the client.
            changed_.notify_all();
            res.status = answer;
            res.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~Collector() { Stop(); }

    void Serve() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    void Stop() {
        // The thread uses the members, so it must end before they are destroyed. Without Serve()
        // there is nothing to join.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    std::vector<Batch> Batches() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(batches_.size());
    }
    // The sequence numbers of the batches answered 2xx, in arrival order.
    std::vector<uint64_t> Accepted() const {
        std::vector<uint64_t> out;
        // Batches() returns a copy, so the lock is not held here. A batch accepted twice
        // contributes its numbers twice.
        for (const Batch& b : Batches())
            if (b.answer >= 200 && b.answer < 300)
                out.insert(out.end(), b.sequences.begin(), b.sequences.end());
        return out;
    }
    bool WaitForBatches(int count, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        // Refused batches count too; false means the timeout passed first.
        return changed_.wait_for(lock, timeout,
                                 [&] { return static_cast<int>(batches_.size()) >= count; });
    }

    // Atomic, because a test changes it while the server's thread reads it.
    std::atomic<int> status = 200;
    // Called on the server's thread with each batch and the number received before it.
    std::function<int(const Batch&, int)> onBatch;

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch> batches_;
};
