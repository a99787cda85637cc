#pragma once

/// While one lives, SIGINT, SIGTERM and SIGHUP do not end the process at once: the signal is
/// noted (and `onSignal` called, which must be safe in a signal handler) so that the run can
/// stop at its next frame and remove what it made. The destructor restores the handlers and,
/// when a signal came, flushes the standard streams and raises it again, so the process ends as
/// that signal says (status 130 for SIGINT in a shell). A signal ignored when it was made stays
/// ignored. One at a time in a process.
class StopSignals {
public:
    explicit StopSignals(void (*onSignal)() = nullptr);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked the run to stop; 0: none.
    static int Caught();
};
