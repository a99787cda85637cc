#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// Runs this executable once per job, with the job's arguments, on up to `jobs` processes at
/// once: each worker has the engine's process-wide state (messenger table, singletons, physics
/// settings, time scale) to itself. `done` gets a job's standard output when it ends, in the
/// order the workers end, and `tick` is called about twice a second and after every worker.
/// False with `error` set when a worker cannot start or fails; the others are then stopped.
/// The same when RequestWorkersStop() was called (from a signal handler): every worker is
/// stopped and waited for.
bool RunWorkers(const std::vector<std::vector<std::string>>& jobArgs, int jobs,
                const std::function<void(size_t job, std::string&& output)>& done,
                const std::function<void()>& tick, std::string& error);

/// Asks RunWorkers to stop every worker and return; safe in a signal handler.
void RequestWorkersStop();
