// SPDX-License-Identifier: GPL-3.0-or-later
// The user in the dialogs that the Convert dialog opens.
#pragma once

#include "hosts/cli/cli_run.h"
#include "platform/win16.h"

// What the user does in a dialog that the Convert dialog opened: the target path typed into
// Set Path, OK in Generate Multi-GD, the format the options chose, the Gold Finger codes; a
// dialog with nothing left to do gets Escape, then its close box.
void act_in_opened_dialog(CliRun& run, HWND dialog);
