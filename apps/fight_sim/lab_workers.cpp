/*
 * Runs a list of jobs as child processes of this same executable, a limited number at a time, and
 * collects what each prints. One poll loop does all the work: it starts workers while there is
 * room, reads their pipes, and reaps a worker once its pipe reaches the end. A signal handler can
 * only set a flag, which the loop checks on each pass. Any failure or stop request ends the
 * remaining workers before the call returns.
 */
#include "apps/fight_sim/lab_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// The type a signal handler may write to; volatile makes the loop read it afresh on each pass.
volatile sig_atomic_t stopRequested = 0;

struct Worker {
    pid_t pid = 0;
    int fd = -1;
    size_t job = 0;
    std::string output;
};

// readlink adds no terminating zero, so the string is built from the returned length. An empty
// result stands for failure.
std::string SelfPath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool Start(const std::string& exe, const std::vector<std::string>& args, size_t job, Worker& w,
           std::string& error) {
    int fds[2];
    // Close-on-exec keeps the pipe ends of other workers out of a new one; the copy made by
    // adddup2 as standard output stays open. Otherwise later workers would hold earlier read ends,
    // and closing ours would no longer break those pipes.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report the end of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        // posix_spawn returns its error number, so rc is used here and not errno.
        error = "cannot start a worker (" + exe + "): " + std::strerror(rc);
        return false;
    }
    w = {pid, fds[0], job, {}};
    return true;
}

void StopAll(std::vector<Worker>& running) {
    for (Worker& w : running) {
        kill(w.pid, SIGTERM);
        // Closed before waiting, so that a worker blocked on a full pipe fails its write instead
        // of holding up waitpid.
        close(w.fd);
        waitpid(w.pid, nullptr, 0);
    }
    running.clear();
}

}  // namespace

void RequestWorkersStop() {
    stopRequested = 1;
}

bool RunWorkers(const std::vector<std::vector<std::string>>& jobArgs, int jobs,
                const std::function<void(size_t, std::string&&)>& done,
                const std::function<void()>& tick, std::string& error) {
    const std::string exe = SelfPath();
    if (exe.empty()) {
        error = "cannot find this executable (/proc/self/exe)";
        return false;
    }
    std::vector<Worker> running;
    size_t next = 0;
    stopRequested = 0;
    // Needs jobs to be at least 1; with less, no worker would start and the loop would not finish.
    while (next < jobArgs.size() || !running.empty()) {
        if (stopRequested) {
            error = "stopped by a signal";
            StopAll(running);
            return false;
        }
        while (next < jobArgs.size() && static_cast<int>(running.size()) < jobs) {
            Worker w;
            if (!Start(exe, jobArgs[next], next, w, error)) {
                StopAll(running);
                return false;
            }
            running.push_back(std::move(w));
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Worker& w : running)
            fds.push_back({w.fd, POLLIN, 0});
        // The timeout of 500 ms bounds how long a quiet period can delay tick and the check of the
        // stop flag. EINTR is no error here: the pass runs on without reading, and the next one
        // sees the flag.
        const int ready = poll(fds.data(), fds.size(), 500);
        if (ready < 0 && errno != EINTR) {
            error = std::string("poll: ") + std::strerror(errno);
            StopAll(running);
            return false;
        }
        std::vector<Worker> still;
        for (size_t i = 0; i < running.size(); ++i) {
            Worker& w = running[i];
            bool ended = false;
            // fds[i] belongs to running[i], so running must keep its order and size during this
            // loop. One read takes at most 64 KiB; poll reports the rest again on the next pass.
            if (ready > 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[1 << 16];
                const ssize_t n = read(w.fd, buffer, sizeof buffer);
                if (n > 0)
                    w.output.append(buffer, static_cast<size_t>(n));
                else if (n == 0 || errno != EINTR)
                    ended = true;
            }
            if (!ended) {
                still.push_back(std::move(w));
                continue;
            }
            close(w.fd);
            int status = 0;
            waitpid(w.pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                error = "worker " + std::to_string(w.job + 1) + " failed (" +
                        (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                           : "signal " + std::to_string(WTERMSIG(status))) +
                        ")";
                // Worker i is already reaped and is left out, so StopAll does not signal its pid;
                // those after it join the ones kept so far.
                for (size_t j = i + 1; j < running.size(); ++j)
                    still.push_back(std::move(running[j]));
                StopAll(still);
                return false;
            }
            done(w.job, std::move(w.output));
            if (tick) tick();
        }
        running = std::move(still);
        if (tick) tick();
    }
    return true;
}
