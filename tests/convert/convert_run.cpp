// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/convert/convert_run.h"

#include <sstream>

// The menu command goes in front of the actions, so they start with the dialog already open.
ScriptProcess run_convert(const TempDir& dir, const std::string& actions,
                          const std::vector<std::string>& extra_drives) {
    std::vector<std::string> args = {"--drive", "d=" + dir.path().string()};
    for (const std::string& drive : extra_drives) {
        args.push_back("--drive");
        args.push_back(drive);
    }
    return run_kestrova_script(dir.path(), "menu 1050\n" + actions, args);
}

// Searching backwards from position 0 can match only at the start of a line. No match gives an
// empty vector.
std::vector<std::string> lines_starting(const std::string& transcript, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(transcript);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// Empty when the script never showed the list, so callers can compare without a check.
std::string last_list(const std::string& transcript) {
    const std::vector<std::string> lists = lines_starting(transcript, "list 200.108 ");
    return lists.empty() ? std::string() : lists.back();
}
