#pragma once

#include <string>

#include "apps/fight_sim/lab_workers.h"
#include "apps/fight_sim/stop_signals.h"

/// The lab's own folder for its workers' throwaway saves, removed on every way out: made in
/// TMPDIR (or /tmp) as "fight-sim-lab.XXXXXX" and handed to the workers as their TMPDIR, so
/// each worker's save lands inside it whatever becomes of the worker (failed, stopped, killed).
/// While it lives, SIGINT, SIGTERM and SIGHUP stop the workers (RunWorkers sees the request)
/// instead of ending the coordinator at once; the destructor removes the folder and restores
/// TMPDIR, then the handlers, and a signal that came is raised again (StopSignals), so the
/// coordinator ends as that signal says.
class LabScratch {
public:
    LabScratch();
    ~LabScratch();
    LabScratch(const LabScratch&) = delete;
    LabScratch& operator=(const LabScratch&) = delete;

    /// False with the reason in Error() when the folder could not be made.
    bool Ok() const { return !folder_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Folder() const { return folder_; }
    /// The signal that asked the run to stop; 0: none.
    static int Interrupted() { return StopSignals::Caught(); }

private:
    std::string folder_;
    std::string error_;
    std::string savedTmpdir_;
    bool hadTmpdir_ = false;
    // Destroyed after the destructor's body has removed the folder.
    StopSignals signals_{RequestWorkersStop};
};
