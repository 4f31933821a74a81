// SPDX-License-Identifier: GPL-3.0-or-later
// Global memory between runs of the program.
#pragma once

// Frees every block, locked or not, and takes back the faults of fault_alloc and
// fault_compact. Returns the number of blocks there were.
int global_memory_clear();
