// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "engine/int_power.h"

namespace {

// Runs int_power over a table of bases, exponents and expected results. Two edges are pinned: an
// exponent of zero or below gives 1, and a product too wide for 32 bits keeps its low 32 bits,
// read as signed.
struct PowerCase {
    int32_t base;
    int32_t exponent;
    int32_t expected;
};

TEST(IntPower, MultipliesWithSigned32BitWrapAndGivesOneForNoSteps) {
    const PowerCase cases[] = {
        {2, 0, 1},
        {2, -1, 1},
        {2, -128, 1},
        {0, 0, 1},
        {0, 3, 0},
        {2, 10, 1024},
        {16, 4, 65536},
        {-2, 3, -8},
        {-1, 127, -1},
        {2, 30, 1 << 30},
        {2, 31, INT32_MIN},  // wraps to the sign bit
        {2, 32, 0},          // and beyond it
        {16, 8, 0},          // 2^32
        {3, 21, 1870418611}, // 10460353203 modulo 2^32
        {-3, 21, -1870418611},
        {INT32_MIN, 2, 0},
        {INT32_MAX, 2, 1}, // (2^31 - 1)^2 = 2^62 - 2^32 + 1
    };
    for (const PowerCase& c : cases) {
        // EXPECT_EQ lets the loop go on after a wrong row, so one run lists them all.
        EXPECT_EQ(int_power(c.base, c.exponent), c.expected)
            << "int_power(" << c.base << ", " << c.exponent << ")";
    }
}

} // namespace
