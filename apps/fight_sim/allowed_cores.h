#pragma once

/// The cores this process may use: the CPUs of its affinity mask (taskset, Slurm's binding),
/// fewer when its control group's CPU quota allows less (a container's or Slurm's limit, cgroup
/// v2 `cpu.max` or v1 `cpu.cfs_quota_us`, the strictest of the group and its parents, rounded
/// up). At least 1.
int AllowedCores();
