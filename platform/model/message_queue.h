// SPDX-License-Identifier: GPL-3.0-or-later
// The one message queue of the program's thread, shared by every message loop.
#pragma once

#include "platform/win16.h"

// Delivers the oldest queued message, else a WM_PAINT that is due; false when there was
// neither. Modal loops call this before they wait for the user.
bool dispatch_pending();
// Delivers every queued message (no paints), oldest first, including those they post.
void dispatch_queued();
// Drops the messages queued for a window that is going away.
void purge_messages(HWND hwnd);
// Empties the queue and forgets a posted quit; the number of messages that were waiting.
int clear_queue();
