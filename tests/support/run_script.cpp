// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/run_script.h"

// Puts args after the path in KESTROVA_SCRIPT_BINARY and passes script as standard input;
// run_process does the quoting and capturing.
ScriptProcess run_kestrova_script(const std::filesystem::path& cwd, const std::string& script,
                                  const std::vector<std::string>& args) {
    ProcessCommand command{cwd, {KESTROVA_SCRIPT_BINARY}, script, {}};
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    return run_process(command);
}
