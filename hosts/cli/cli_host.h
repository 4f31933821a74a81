// kestrova-cli's main: the command line, the drives, the jobs, the program itself with the
// simulated user, and the report.
#pragma once

#include "hosts/cli/exit_status.h"

// Parses the command line, prepares the jobs, runs the program and reports.
ExitStatus cli_host_main(int argc, char** argv);
