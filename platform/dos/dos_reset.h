// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a run in the DOS layer, as the end of a program does on DOS.
#pragma once

// Drops the streams, closes every handle, forgets unfinished searches and every directory's
// names, and lifts a disk limit. Returns the number of handles that were still open.
int dos_reset();
