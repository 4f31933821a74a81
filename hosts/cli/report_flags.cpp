// SPDX-License-Identifier: GPL-3.0-or-later
// The options every command takes, bound to the same fields of CliOptions.
#include "hosts/cli/report_flags.h"

#include <CLI/CLI.hpp>

#include "hosts/cli/cli_options.h"

void add_report_flags(CLI::App& command, CliOptions& options) {
    command.add_flag("--json", options.json, "print one JSON document of the results");
    CLI::Option* quiet =
        command.add_flag("-q,--quiet", options.quiet, "no progress line and no summary");
    CLI::Option* verbose =
        command.add_flag("-v,--verbose", options.verbose, "show every question and its answer");
    quiet->excludes(verbose);
}
