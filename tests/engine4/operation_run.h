// Runs one operation of the engine in-process, inside a dialog built from the Convert dialog's
// template, with a scripted user answering its message boxes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/hosts/script/script_host.h"
#include "platform/win16.h"

using Bytes = std::vector<uint8_t>;
using Operation = void (*)(HWND dialog, const char* name);

struct RunSetup {
    std::string target_path; // the program's target path during the run
    std::string script;      // the user's answers
    bool draw = false;       // progress bar rectangles in the transcript
    // Bytes the disk takes from the start of the operation on; negative: no limit.
    int64_t disk_left = -1;
    int fail_allocations = 0; // GlobalAlloc calls that fail from the start on
    std::vector<std::pair<char, std::string>> drives;
    // Runs once, in the middle of the operation, as soon as the transcript prints a line that
    // holds hook_at: a file that vanishes while the operation runs, for one.
    std::string hook_at;
    std::function<void()> hook;
};

struct OperationRun {
    ScriptResult result;
    std::vector<std::string> lines; // the transcript, a line each
    int multi_gd_commands = 0;      // command 103 received by the dialog
    int open_at_multi_gd = -1;      // files open while command 103 ran
    int open_after = -1;            // files open once the operation had returned
};

// Runs operation(dialog, name) with dir as the current directory.
OperationRun run_operation(Operation operation, const std::string& name,
                           const std::filesystem::path& dir, const RunSetup& setup = {});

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
