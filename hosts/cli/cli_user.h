// SPDX-License-Identifier: GPL-3.0-or-later
// The user that kestrova-cli plays: each time the program waits for input, it does the next
// thing a person would do to run the job in progress, in whichever window is in front.
#pragma once

#include "hosts/cli/cli_run.h"
#include "platform/win16.h"

// One step of the user; called when a modal loop has nothing queued.
void cli_user_act(CliRun& run);
// A dialog was built / has ended.
void cli_user_dialog_opened(CliRun& run, HWND dialog);
void cli_user_dialog_ended(CliRun& run, HWND dialog, int result);

// The current job's command button has been pressed: what the program shows from now on is
// its doing.
bool cli_user_pressed(const CliRun& run);
