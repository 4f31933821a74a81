// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli disk: floppy disk images made, listed, filled and emptied, and converted images
// laid out over a set of disks. The rows of the command table name these.
#pragma once

#include "hosts/cli/exit_status.h"

namespace CLI {
class App;
}
struct CliOptions;
struct CliRun;

void disk_new_options(CLI::App& command, CliOptions& options);
void disk_file_options(CLI::App& command, CliOptions& options);
void disk_add_options(CLI::App& command, CliOptions& options);
void disk_extract_options(CLI::App& command, CliOptions& options);
void disk_plan_options(CLI::App& command, CliOptions& options);
void disk_make_options(CLI::App& command, CliOptions& options);

ExitStatus run_disk_new(CliRun& run);
ExitStatus run_disk_list(CliRun& run);
ExitStatus run_disk_add(CliRun& run);
ExitStatus run_disk_extract(CliRun& run);
ExitStatus run_disk_plan(CliRun& run);
ExitStatus run_disk_make(CliRun& run);
