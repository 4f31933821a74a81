// SPDX-License-Identifier: GPL-3.0-or-later
// What info finds out of each FILE beside Get Info: its ROM data identified by the host, with
// the pieces of a split image and against the DAT of --dat.
#pragma once

#include "hosts/cli/cli_job.h"
#include "hosts/cli/cli_run.h"

// Reads the DAT of --dat, once for the whole run. False (reported) when it is missing, cannot be
// read or is malformed; true without a DAT.
bool load_info_dat(CliRun& run);
// Identifies the job's FILE (with the pieces of its split image), when it is one that can be
// read: the job succeeds when it is identified; a failure is reported and fails the job.
void identify_job(const CliRun& run, Job& job);
