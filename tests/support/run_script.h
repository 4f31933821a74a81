// SPDX-License-Identifier: GPL-3.0-or-later
// Runs kestrova-script as a separate process, as a user of the command line would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

// out is the transcript.
using ScriptProcess = ProcessResult;

// Runs kestrova-script with args in the working directory cwd, the script text on its
// standard input.
ScriptProcess run_kestrova_script(const std::filesystem::path& cwd, const std::string& script,
                                  const std::vector<std::string>& args = {});
