// SPDX-License-Identifier: GPL-3.0-or-later
// The table of kestrova-cli's commands, one row each, and the groups of its two-word commands.
#pragma once

#include <span>

#include "hosts/cli/cli_command.h"

std::span<const CliCommand> cli_commands();
std::span<const CliCommandGroup> cli_command_groups();
