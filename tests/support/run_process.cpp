// SPDX-License-Identifier: GPL-3.0-or-later
// The process is started through the shell with its streams redirected to files in a private
// temporary directory (never the working directory, whose listing a program may show).
#include "tests/support/run_process.h"

#include <cstdlib>

#include "tests/support/temp_dir.h"

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "'";
}

ProcessResult run_process(const ProcessCommand& command) {
    const TempDir io;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of long chains of "..." + s.
    std::string line = "cd ";
    line += shell_quote(command.cwd.string());
    line += " &&";
    for (const auto& [name, value] : command.environment) {
        line += ' ';
        line += name;
        line += '=';
        line += shell_quote(value);
    }
    for (const std::string& word : command.argv) {
        line += ' ';
        line += shell_quote(word);
    }
    line += " < ";
    if (command.input) {
        io.write("in", *command.input);
        line += shell_quote((io / "in").string());
    } else {
        line += "/dev/null";
    }
    line += " > ";
    line += shell_quote((io / "out").string());
    line += " 2> ";
    line += shell_quote((io / "err").string());
    line += "; echo $? > ";
    line += shell_quote((io / "rc").string());

    ProcessResult result;
    if (std::system(line.c_str()) == -1) {
        return result;
    }
    result.out = io.read("out");
    result.err = io.read("err");
    const std::string rc = io.read("rc");
    if (!rc.empty()) {
        result.exit_code = std::atoi(rc.c_str());
    }
    return result;
}
