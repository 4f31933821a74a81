// SPDX-License-Identifier: GPL-3.0-or-later
// The integer power shared by the ROM information and the Gold Finger field values.
#pragma once

#include <cstdint>

// base raised to exponent with wrapping signed 32-bit multiplication; an exponent of 0 or less
// gives 1.
int32_t int_power(int32_t base, int32_t exponent);
