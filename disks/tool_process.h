// SPDX-License-Identifier: GPL-3.0-or-later
// Running a helper program (mtools, fsck.fat) without a shell: the program and its arguments as
// a vector, its output and errors captured, nothing read from the terminal.
#pragma once

#include <string>
#include <vector>

namespace disks {

struct ToolResult {
    int status = -1;    // the exit status; -1 when the program could not be started or was killed
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs program (found on PATH) with args, standard input from /dev/null. environment, when not
// empty, replaces the whole environment ("NAME=value" entries).
ToolResult run_tool(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment = {});

} // namespace disks
