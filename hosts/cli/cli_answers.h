// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes of the program for a shell user: a failure becomes an error line, Get
// Info's box the job's result, a question is answered from the options or on the terminal.
#pragma once

#include "hosts/cli/cli_run.h"
#include "platform/win16.h"

// Returns the button that answers the box (IDOK, IDYES or IDNO) and records it in the job in
// progress.
int cli_message_box(CliRun& run, const char* text, const char* caption, UINT style);
