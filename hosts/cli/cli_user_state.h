// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulated user remembers between its steps, and the moves it makes in any dialog.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hosts/cli/written_files.h"
#include "platform/win16.h"

struct UserState {
    bool convert_opened = false;
    bool exit_picked = false;
    bool job_begun = false;
    int steps = 0;          // steps spent on the current job in the Convert dialog
    bool pressed = false;   // the current job's command button was pressed
    bool refreshed = false; // the list was refilled to find the entry
    std::string typed_path; // the target path the Set Path dialog last took
    std::string typing;     // the target path being typed into the open Set Path dialog
    std::vector<DirSnapshot> before;
    // Per open dialog: how far the user got in it, and whether Escape was pressed.
    struct DialogState {
        int done = 0;
        bool escaped = false;
        bool closed = false;
        std::size_t code = 0; // Gold Finger: the next code to add
    };
    std::map<HWND, DialogState> dialogs;
};

// Thrown when the program is somewhere the user cannot lead it out of; ends the run.
struct CliStuck {
    const char* why;
};

// The control id of dialog, 0 when there is none.
HWND control(HWND dialog, int id);
// Presses button id of dialog; a missing or disabled button means the run is lost (CliStuck).
void click(HWND dialog, int id);
