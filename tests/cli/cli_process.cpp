// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/cli/json_schema.h"
#include "tests/support/temp_dir.h"

// Runs the program with private configuration and cache directories, either with empty standard
// input or on a terminal that script(1) provides, and reads box texts out of the desktop twin's
// transcripts. run_cli also makes checks that no caller has to ask for: a sanitizer report on
// standard error, or a --json document that breaks the schema, fails the current test even if the
// caller ignores the result.
CliProcess run_cli(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                   const std::filesystem::path& config_home) {
    const TempDir io;
    const std::filesystem::path config = config_home.empty() ? io.make_dir("config") : config_home;
    ProcessCommand command{
        cwd,
        {KESTROVA_CLI_BINARY},
        std::nullopt,
        {{"XDG_CONFIG_HOME", config.string()}, {"XDG_CACHE_HOME", io.make_dir("cache").string()}}};
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    CliProcess result = run_process(command);
    // Under the sanitizers a fault in the child shows only on its standard error.
    if (result.err.find("Sanitizer") != std::string::npos ||
        result.err.find("runtime error:") != std::string::npos) {
        ADD_FAILURE() << "kestrova-cli reported a fault:\n" << result.err;
    }
    // Every document the tests see keeps the schema that is shipped with the program.
    if (std::find(args.begin(), args.end(), "--json") != args.end()) {
        const std::string faults = schema_faults(result.out);
        if (!faults.empty()) {
            std::string line;
            for (const std::string& arg : args) {
                line += " " + arg;
            }
            ADD_FAILURE() << "kestrova-cli" << line << ": the document breaks the schema:\n"
                          << faults << result.out;
        }
    }
    return result;
}

CliProcess run_cli_on_terminal(const std::filesystem::path& cwd,
                               const std::vector<std::string>& args, const std::string& typed) {
    const TempDir io;
    std::string inner = shell_quote(KESTROVA_CLI_BINARY);
    for (const std::string& arg : args) {
        inner += " " + shell_quote(arg);
    }
    // script(1) gives the program a terminal and writes what it showed on its own standard
    // output; the program's exit status comes last, as "rc=N".
    CliProcess result = run_process({cwd,
                                     {"script", "-qec", inner + "; echo \"rc=$?\"", "/dev/null"},
                                     typed,
                                     {{"XDG_CONFIG_HOME", io.make_dir("config").string()},
                                      {"XDG_CACHE_HOME", io.make_dir("cache").string()}}});
    // The status script returns would be that of the closing echo, so it is replaced. -1 remains
    // when no rc= came out, and no exit status equals that.
    result.exit_code = -1;
    // The last rc= is taken, since the program may have shown the same letters itself. The number
    // starts three characters on.
    const std::size_t rc = result.out.rfind("rc=");
    if (rc != std::string::npos) {
        result.exit_code = std::atoi(result.out.c_str() + rc + 3);
    }
    return result;
}

bool have_script_command() {
    return std::system("command -v script > /dev/null 2>&1") == 0;
}

std::string box_text(const std::string& transcript, const std::string& caption) {
    std::istringstream lines(transcript);
    std::string line;
    // The text's closing quote, the quoted caption and a space: where this is found is also where
    // the text ends.
    const std::string tail = "\" \"" + caption + "\" ";
    while (std::getline(lines, line)) {
        const std::size_t end = line.find(tail);
        if (line.rfind("box \"", 0) != 0 || end == std::string::npos) {
            continue;
        }
        std::string text;
        // Starts behind the five characters that open the line. A backslash takes the next
        // character with it: n and t become newline and tab, others stand for themselves, so an
        // escaped quote gives a plain one.
        for (std::size_t i = 5; i < end; ++i) {
            if (line[i] == '\\' && i + 1 < end) {
                const char e = line[++i];
                text.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
            } else {
                text.push_back(line[i]);
            }
        }
        return text;
    }
    return "";
}
