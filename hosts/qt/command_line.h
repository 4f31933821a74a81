// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova's command line: kestrova [--help] [--version] [--drive L=DIR|L=IMAGE]... [DIR | FILE].
// The program itself takes nothing from it; the host starts in DIR, or in the directory of FILE
// (what a file manager's "Open with" gives), instead of the working directory, and opens it in the
// Convert dialog with FILE selected. A DIR or FILE that does not exist is said (the caller shows it
// in a box, since a program started from a desktop has no one reading its standard error), and the
// program starts as usual.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct DesktopOptions {
    std::string start_dir; // empty: the working directory
    std::string open_path; // the DIR or FILE to show in the Convert dialog; empty for none
    std::string missing;   // "PATH: no such file or directory" when the path given is not there
    std::vector<std::string> drives; // "L=DIR" or "L=IMAGE", in order
};

// Reads the arguments. Returns the exit code when the run ends here: 0 after --help or
// --version (printed on out), 2 after a usage error (said on err with the usage); nothing when
// the program is to start (a missing path is said on err too).
std::optional<int> read_desktop_command_line(int argc, const char* const* argv,
                                             DesktopOptions* options, std::ostream& out,
                                             std::ostream& err);
