// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output that remembers why a write to it failed (a full disk, a closed pipe), so the
// run can end with that failure rather than report success with its results lost.
#pragma once

#include <string>

// From now on std::cout writes to file descriptor 1 through a buffer that is written out on
// every flush.
void standard_output_begin();
// Writes out what is left and gives std::cout back its own buffer. "" when everything printed
// reached standard output, else why not ("No space left on device").
std::string standard_output_end();
