// SPDX-License-Identifier: GPL-3.0-or-later
// The run that platform/host.h's functions hand the program's calls to: the platform calls
// them without any context, so the host is told once which run is in progress.
#pragma once

struct CliRun;

// From now on the host functions act for run (nullptr: for none).
void host_serve_run(CliRun* run);
