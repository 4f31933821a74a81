// Ends a run of the program in the model at once: every window, dialog, queued message and
// class goes, without messages to the program. Lets a process run the program again.
#pragma once

void model_reset();
