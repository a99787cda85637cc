#include "apps/fight_sim/allowed_cores.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The group's path in the hierarchy of `controller` (cgroup v1), or in the unified one (v2)
// for an empty `controller`, from /proc/self/cgroup's "id:controllers:path" lines.
bool GroupPath(const std::string& controller, std::string& path) {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find(':'), b = line.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        const std::string controllers = line.substr(a + 1, b - a - 1);
        bool match = controller.empty() && controllers.empty();
        std::stringstream list(controllers);
        for (std::string name; !match && std::getline(list, name, ',');)
            match = name == controller;
        if (match) {
            path = line.substr(b + 1);
            return true;
        }
    }
    return false;
}

// Quota over period of the group at `dir` and its parents up to `root`: the strictest.
double QuotaCores(const fs::path& root, fs::path dir, bool v2) {
    double cores = std::numeric_limits<double>::infinity();
    while (true) {
        double quota = -1, period = 0;
        if (v2) {
            std::ifstream in(dir / "cpu.max");
            std::string q;
            if (in >> q >> period && q != "max") quota = std::strtod(q.c_str(), nullptr);
        } else {
            std::ifstream q(dir / "cpu.cfs_quota_us"), p(dir / "cpu.cfs_period_us");
            if (!(q >> quota) || !(p >> period)) quota = -1;
        }
        if (quota > 0 && period > 0) cores = std::min(cores, quota / period);
        if (dir == root || !dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
        if (dir.string().size() < root.string().size()) break;
    }
    return cores;
}

double CgroupCores() {
    std::string path;
    if (GroupPath("", path) && fs::exists("/sys/fs/cgroup/cgroup.controllers"))
        return QuotaCores("/sys/fs/cgroup",
                          fs::path("/sys/fs/cgroup") / fs::path(path).relative_path(), true);
    if (GroupPath("cpu", path)) {
        for (const char* mount : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"})
            if (fs::exists(mount))
                return QuotaCores(mount, fs::path(mount) / fs::path(path).relative_path(), false);
    }
    return std::numeric_limits<double>::infinity();
}

}  // namespace

int AllowedCores() {
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#ifdef __linux__
    // The affinity mask is Linux's (the web build's C library declares it and has none).
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::max(1, CPU_COUNT(&set));
#endif
    const double quota = CgroupCores();
    if (std::isfinite(quota))
        cores = std::min(cores, std::max(1, static_cast<int>(std::ceil(quota))));
    return cores;
}
