// What kestrova-cli writes on standard output (results only) and the summary at the end.
#pragma once

#include "hosts/cli/cli_run.h"

// The job's result as it ends, unless the run prints one JSON document instead: Get Info's
// text for info, one line per code for gold check.
void print_result(const Job& job);
// The JSON document of the whole run (with --json).
void print_json(const CliRun& run);
// "3 converted, 1 failed" on standard error, for the commands that take several FILEs.
void print_summary(const CliRun& run);
// 0 when every job succeeded, else 1.
int run_status(const CliRun& run);
