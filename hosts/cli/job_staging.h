// SPDX-License-Identifier: GPL-3.0-or-later
// A job's outputs whole or absent, around the program: where its outputs (or the copies of the
// image it patches) are written while it runs, and what becomes of them when it ends.
#pragma once

#include "hosts/cli/cli_run.h"

// Before the job's first step: its staging directory ready and shown to the program in place
// of the target (or of the image's directory). False (reported, the job failed) when it
// cannot be.
bool begin_staged_job(CliRun& run, Job& job);
// After its last step: the outputs renamed into place when the job succeeded (or failed with
// --keep-partial), else thrown away; flushed to the device when asked or on removable media.
void end_staged_job(CliRun& run, Job& job);
// At the end of the run: every staging directory removed.
void remove_stagings(CliRun& run);
