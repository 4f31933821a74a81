// Where the progress bar of an operation ends.
#pragma once

#include <cstdint>

// Right edge of the blue bar for done of total, within the bar; -1 when total is 0 (no bar).
int16_t progress_right_edge(uint32_t done, uint32_t total);
