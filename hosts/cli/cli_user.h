// The user that kestrova-cli plays: each time the program waits for input, it does the next
// thing a person would do to run the job in progress, in whichever window is in front.
#pragma once

#include "platform/win16.h"

// One step of the user; called when a modal loop has nothing queued.
void cli_user_act();
// A dialog was built / has ended.
void cli_user_dialog_opened(HWND dialog);
void cli_user_dialog_ended(HWND dialog, int result);

// The current job's command button has been pressed: what the program shows from now on is
// its doing.
bool cli_user_pressed();

// Thrown when the program is somewhere the user cannot lead it out of; ends the run.
struct CliStuck {
    const char* why;
};
