// SPDX-License-Identifier: GPL-3.0-or-later
// The integer power shared by the ROM information and the Gold Finger field values.
#include "engine/int_power.h"

int32_t int_power(int32_t base, int32_t exponent) {
    // Multiply in unsigned arithmetic so that an overflowing product wraps instead of being
    // undefined; the bits are those of the signed product.
    uint32_t result = 1;
    for (int32_t step = 0; step < exponent; ++step) {
        result *= static_cast<uint32_t>(base);
    }
    return static_cast<int32_t>(result);
}
