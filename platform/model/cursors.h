// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor the program last set.
#pragma once

// Back to the arrow (a run of the program has ended).
void reset_cursor();
