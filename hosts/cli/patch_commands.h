// SPDX-License-Identifier: GPL-3.0-or-later
// The commands beside the program: patches, the checksum fix and cheat code conversion. They
// work on an image's ROM data through the patch library and run none of the program's dialogs.
// Each is one row of the command table (cli_commands.cpp) with these options and runner.
#pragma once

#include <string>

#include "hosts/cli/cli_options.h"
#include "hosts/cli/exit_status.h"
#include "patches/whole_files.h"

namespace CLI {
class App;
}
struct CliRun;

void patch_apply_options(CLI::App& command, CliOptions& options);
ExitStatus run_patch_apply(CliRun& run);

void patch_make_options(CLI::App& command, CliOptions& options);
// The patch's name must end in .ips or .bps, which names its format.
std::string patch_make_check(const CliOptions& options);
ExitStatus run_patch_make(CliRun& run);

void fix_options(CLI::App& command, CliOptions& options);
ExitStatus run_fix(CliRun& run);

void gold_convert_options(CLI::App& command, CliOptions& options);
ExitStatus run_gold_convert(CliRun& run);

void gold_export_options(CLI::App& command, CliOptions& options);
ExitStatus run_gold_export(CliRun& run);

// How their outputs into dir are written (patch_writes.cpp).
patches::WriteHooks patch_write_hooks(const CliOptions& options, const std::string& dir);

// "kestrova-cli: WHAT: WHY" on standard error.
void report_failure(const std::string& what, const std::string& why);
