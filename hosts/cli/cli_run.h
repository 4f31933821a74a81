// The state of one kestrova-cli run, shared by the simulated user, the host functions and the
// report.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hosts/cli/cli_job.h"
#include "hosts/cli/cli_request.h"
#include "romid/dat.h"

struct CliRun {
    CliRequest request;
    std::vector<Job> jobs;
    std::size_t current = 0; // index of the job in progress
    bool stdin_terminal = false;
    bool stderr_terminal = false;
    bool adding_code = false;      // the user is adding a Gold Finger code
    std::optional<romid::Dat> dat; // info --dat, read once before the first FILE
    bool info_printed = false;     // some FILE's info is on standard output already
};

// The run in progress; it lives for the whole process.
CliRun& cli_run();
// The job in progress, nullptr before the first and after the last.
Job* cli_current_job();

// kestrova-cli's main: parses the command line, prepares the jobs, runs the program and
// reports. Returns the exit status.
int cli_host_main(int argc, char** argv);
