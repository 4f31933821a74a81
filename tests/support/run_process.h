// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program as a separate process, as a user of the command line would: started through
// the shell in a working directory of the test's choice, what it writes on standard output and
// standard error kept, and its exit status.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
    int exit_code = -1; // -1 when the process could not be run
    std::string out;    // standard output
    std::string err;    // standard error
};

struct ProcessCommand {
    std::filesystem::path cwd;
    std::vector<std::string> argv;    // the program, then its arguments
    std::optional<std::string> input; // the text on its standard input; none: /dev/null
    std::vector<std::pair<std::string, std::string>> environment; // set for this process only
};

ProcessResult run_process(const ProcessCommand& command);

// A word for sh, in single quotes.
std::string shell_quote(const std::string& text);
