// SPDX-License-Identifier: GPL-3.0-or-later
// Runs kestrova-cli as a separate process, as a shell user would, and the desktop program's
// scripted twin for the bytes and texts it gives for the same files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

using CliProcess = ProcessResult;

// kestrova-cli with args in the working directory cwd, standard input not a terminal (empty),
// and a configuration directory of its own: config_home, or an empty one when "" (so no
// drives file of the machine's user takes part); its cache an empty directory of its own.
CliProcess run_cli(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                   const std::filesystem::path& config_home = {});

// kestrova-cli on a terminal (through script(1)): typed is what the user types; out holds
// everything the terminal showed, standard output and standard error together.
CliProcess run_cli_on_terminal(const std::filesystem::path& cwd,
                               const std::vector<std::string>& args, const std::string& typed);
bool have_script_command();

// The text of the first message box with this caption in a kestrova-script transcript, its
// escapes undone; "" when there is none.
std::string box_text(const std::string& transcript, const std::string& caption);
