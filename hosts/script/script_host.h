// SPDX-License-Identifier: GPL-3.0-or-later
// The script host run inside a process: the program (or any function standing for it) runs
// with a scripted user, and the transcript comes back as text. kestrova-script is this same
// host behind a command line; tests use it to drive the modal loops in-process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ScriptOptions {
    bool draw = false; // print rect and blt lines
    // Keep the pixels of canvases and bitmaps, for a test that looks at them. The transcript
    // never shows pixels, so a run does without them unless asked.
    bool pixels = false;
    // Drives set after drives_set_defaults(), in order: {'a', "/tmp/floppy"}.
    std::vector<std::pair<char, std::string>> drives;
    // The host directory the run starts in (drives_choose_current); empty: the process's
    // working directory.
    std::string start_dir;
};

struct ScriptResult {
    // The program's result when it ended by itself; 0 when the script ended first; 2 after a
    // script error.
    int exit_code = 0;
    std::string transcript;     // what kestrova-script prints on standard output
    std::string error;          // "script: line N: WHY" (no newline), empty when none
    bool program_ended = false; // the program returned before the script ran out
    std::string left_open;      // what the run still had open when it ended, "" when nothing
};

// Runs WinMain(1, 0, "", SW_SHOWNORMAL) as kestrova-script does. When the script runs out
// while the program waits, the run ends there and control comes back: the platform is reset
// (windows, dialogs, messages, classes, open files, GDI objects, global memory and faults are
// gone, and left_open says what was still open), so another run can follow. The program's own
// globals keep their values from one run to the next.
ScriptResult script_run_program(std::string_view script, const ScriptOptions& options = {});
// The same with any function standing for the program, such as a test's own window and
// dialog procedures; its result is the exit code.
ScriptResult script_run(std::string_view script, const std::function<int()>& program,
                        const ScriptOptions& options = {});

// kestrova-script's command line: [--drive L=DIR]... [--draw] [SCRIPT]. Prints the
// transcript on standard output and errors on standard error; returns the exit code.
int script_host_main(int argc, char** argv);
