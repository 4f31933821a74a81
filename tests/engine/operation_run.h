// SPDX-License-Identifier: GPL-3.0-or-later
// Runs engine code in-process, inside a dialog built from the Convert dialog's template, with
// a scripted user answering its message boxes: one operation on a selected name, or any code
// that needs the dialog.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/script/script_host.h"
#include "platform/win16.h"
#include "tests/support/image_bytes.h"

using Operation = void (*)(HWND dialog, const char* name, const std::string& target_path);

struct RunSetup {
    std::string target_path; // the program's target path during the run
    std::string script;      // the user's answers
    bool draw = false;       // progress bar rectangles in the transcript
    // Bytes the disk takes from the start of the operation on; negative: no limit.
    int64_t disk_left = -1;
    int fail_allocations = 0; // GlobalAlloc calls that fail from the start on
    std::vector<std::pair<char, std::string>> drives;
    std::filesystem::path floppy; // the directory listed when the Multi-GD command runs
    // Runs in the dialog just ahead of the operation: to set faults the fields do not cover.
    std::function<void()> before;
    // Runs once, in the middle of the operation, as soon as the transcript prints a line that
    // holds hook_at: a file that vanishes while the operation runs, for one.
    std::string hook_at;
    std::function<void()> hook;
};

// What the dialog's Multi-GD command (103) saw when it was sent.
struct MultiGdCall {
    std::vector<std::pair<std::string, std::uintmax_t>> floppy_files; // names and sizes
    std::string status_1;                                             // status line 117
    int open_files = 0;                                               // files open meanwhile
};

struct OperationRun {
    ScriptResult result;
    std::vector<std::string> lines; // the transcript, a line each
    std::vector<MultiGdCall> multi_gd_calls;
    int open_after = -1; // files left open once the operation had returned
};

// Starts in dir, opens the dialog, runs body(dialog) in its WM_INITDIALOG, then ends it.
OperationRun run_in_dialog(const std::filesystem::path& dir, const RunSetup& setup,
                           const std::function<void(HWND)>& body);
// Runs operation(dialog, name, the setup's target path) with dir as the current directory.
OperationRun run_operation(Operation operation, const std::string& name,
                           const std::filesystem::path& dir, const RunSetup& setup = {});

// The transcript's lines that begin with prefix ("box", "text 200.117", "rect"...).
std::vector<std::string> lines_starting(const std::string& transcript, std::string_view prefix);
// The message boxes the run showed: "text" "caption" STYLE -> answer, as the transcript has them.
std::vector<std::string> boxes(const OperationRun& run);
// Lines that are neither a box nor a status text nor a progress rectangle nor a dialog's start
// or end: the cursor changes, for one.
std::vector<std::string> cursor_lines(const OperationRun& run);
// The last text each status line was given; "(unset)" when it was never set.
std::string last_status(const OperationRun& run, int control);
// Every text a status line was given, in order, as the transcript quotes them.
std::vector<std::string> status_texts(const OperationRun& run, int control);
// The right edges of the blue progress bar, in order (draw runs only).
std::vector<int> progress_edges(const OperationRun& run);
// What a clean end looks like: the arrow cursor last (or no cursor change at all), both
// status lines empty or never set, no file left open.
void expect_clean_frame(const OperationRun& run);

// A text as the transcript prints it: in double quotes, with \\ \" \n \t escaped.
std::string quoted(const std::string& text);
// The transcript's form of a message box answered with OK.
std::string ok_box(const std::string& text, const std::string& caption,
                   const std::string& style = "MB_ICONEXCLAMATION");

// The current directory's DOS name, as the program sees it during a run, with a trailing '\'.
std::string dos_dir_of(const std::filesystem::path& dir);
