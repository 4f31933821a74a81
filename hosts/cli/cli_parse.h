// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of kestrova-cli parsed into its options, one subcommand per row of the
// command table.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "hosts/cli/cli_command.h"
#include "hosts/cli/cli_options.h"
#include "hosts/cli/exit_status.h"

// Parses the command line into options, one subcommand per row of commands (a row named by two
// words, such as "gold apply", under the group of its first word). Returns nothing when the run
// should go on; else how it ends: Success after --help or --version (printed on standard
// output), Usage after a usage error (the error, and where help is, printed on standard error;
// the error also in usage_why when given).
std::optional<ExitStatus> parse_cli(int argc, char** argv, std::span<const CliCommand> commands,
                                    std::span<const CliCommandGroup> groups, CliOptions* options,
                                    std::string* usage_why = nullptr);
