// kestrova's command line: kestrova [--help] [--version] [--drive L=DIR|L=IMAGE]... [DIR | FILE].
// The program itself takes nothing from it; the host starts in DIR, or in the directory of FILE
// (what a file manager's "Open with" gives), instead of the working directory.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct DesktopOptions {
    std::string start_dir;           // empty: the working directory
    std::vector<std::string> drives; // "L=DIR" or "L=IMAGE", in order
};

// Reads the arguments. Returns the exit code when the run ends here: 0 after --help or
// --version (printed on out), 2 after a usage error (said on err with the usage); nothing when
// the program is to start.
std::optional<int> read_desktop_command_line(int argc, const char* const* argv,
                                             DesktopOptions* options, std::ostream& out,
                                             std::ostream& err);
