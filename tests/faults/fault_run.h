// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole program in-process through the Convert dialog, with a scripted user, on a
// directory mapped as drive d: (and another as c:), and with one change made to the files in
// the middle of an operation: at the first block that the progress bar shows.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hosts/script/script_host.h"

struct FaultRun {
    ScriptResult result;
    std::vector<std::string> lines; // the transcript (with progress rectangles), a line each
    bool changed = false;           // the mid-run change took place
};

// Plays "menu 1050", then actions in dir (drive d:, current) with other as drive c:, then
// closes the Convert dialog and ends the program, so that the run's left_open tells what the
// program did not release. When change is set it runs once, after the first block that the
// progress bar draws.
FaultRun run_with_fault(const std::filesystem::path& dir, const std::filesystem::path& other,
                        const std::string& actions, const std::function<void()>& change = {});

// The messages of a run (boxes answered OK; questions left out), as the transcript prints
// them after "box ".
std::vector<std::string> messages_of(const FaultRun& run);
// The last text each of the two status lines was given; "(unset)" when never set.
std::string last_status(const FaultRun& run, int control);
// The right edges of the blue progress bar, in order.
std::vector<int> progress_edges(const FaultRun& run);
