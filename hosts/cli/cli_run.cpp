// The run's questions about its jobs: which one is in progress, how the run ends.
#include "hosts/cli/cli_run.h"

Job* current_job(CliRun& run) {
    return run.current < run.jobs.size() ? &run.jobs[run.current] : nullptr;
}

ExitStatus run_status(const CliRun& run) {
    for (const Job& job : run.jobs) {
        if (!job.ok) {
            return ExitStatus::Failure;
        }
    }
    return ExitStatus::Success;
}
