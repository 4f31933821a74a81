// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli's main: the command line, the drives, the jobs, the program itself with the
// simulated user, and the report.
#pragma once

#include "hosts/cli/exit_status.h"

struct CliRun;

// Parses the command line, prepares the jobs, runs the program and reports.
ExitStatus cli_host_main(int argc, char** argv);
// Runs the program on the jobs already planned in run (the drives set up) and reports them as
// run.options asks. A command that runs the program on jobs of its own making calls this.
ExitStatus cli_run_jobs(CliRun& run);
