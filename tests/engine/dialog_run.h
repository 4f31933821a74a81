// Runs an engine operation in-process on a dialog built from the Convert dialog's template,
// with the script host as the user who answers its message boxes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/hosts/script/script_host.h"
#include "platform/win16.h"

// What the dialog's Multi-GD command (103) saw when it was sent.
struct MultiGdCall {
    std::vector<std::pair<std::string, std::uintmax_t>> floppy_files; // names and sizes
    std::string status_1;                                             // status line 117
};

struct DialogRun {
    ScriptResult result;
    std::vector<MultiGdCall> multi_gd_calls;
};

struct DialogRunOptions {
    bool draw = false;
    std::vector<std::pair<char, std::string>> drives;
    std::filesystem::path floppy; // the directory watched by the Multi-GD command
};

// Starts in dir, opens the dialog, runs operation(dialog) in its WM_INITDIALOG, then ends it.
DialogRun run_in_dialog(const std::filesystem::path& dir, std::string_view script,
                        const std::function<void(HWND)>& operation,
                        const DialogRunOptions& options = {});

// The transcript's lines that begin with prefix ("box", "text 200.117", "rect"...).
std::vector<std::string> lines_starting(const std::string& transcript, std::string_view prefix);
