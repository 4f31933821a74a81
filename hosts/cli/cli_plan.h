// SPDX-License-Identifier: GPL-3.0-or-later
// From the command line to the jobs: each FILE found on the host, its directory and its DOS
// name, the directory its outputs go to, the command that runs it.
#pragma once

#include "hosts/cli/cli_run.h"

// The planners a command's row names. A FILE that cannot be used is reported in its turn and
// becomes a job that has failed before the program sees it.
// Each FILE one job.
void plan_each_file(CliRun& run);
// One job on DIR (multigd), the working directory when none was given.
void plan_directory(CliRun& run);
// One job that adds the codes in the Gold Finger dialog (gold check).
void plan_codes(CliRun& run);

// Reports why a job failed before the program saw it.
void report_refusal(const Job& job);
// Gives the directories the program is shown for the job their drive letters: dos_dir, drive
// and target_path (a target path set already, on a floppy, is kept). False (the job reported
// and failed) when there is no letter left.
bool assign_job_drives(CliRun& run, Job& job);
