// SPDX-License-Identifier: GPL-3.0-or-later
// Running the Convert dialog with a scripted user on a fixture directory mapped as drive d:.
#pragma once

#include <string>
#include <vector>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

// Opens File, Convert in dir (drive d:) and plays actions; extra drives as {"e=/dir", ...}.
ScriptProcess run_convert(const TempDir& dir, const std::string& actions,
                          const std::vector<std::string>& extra_drives = {});
// The transcript lines that begin with prefix, in order.
std::vector<std::string> lines_starting(const std::string& transcript, const std::string& prefix);
// The last "list 200.108 ..." line of a transcript.
std::string last_list(const std::string& transcript);
