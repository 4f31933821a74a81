// SPDX-License-Identifier: GPL-3.0-or-later
// A test that forgets to free what it allocated. The test main must fail it and name what it
// left; CTest runs this program and expects exactly that.
#include <gtest/gtest.h>

#include "platform/win16.h"

TEST(Probe, LeavesABrushAndABlock) {
    EXPECT_NE(CreateSolidBrush(RGB(1, 2, 3)), 0);
    EXPECT_NE(GlobalAlloc(GMEM_FIXED, 16), 0);
}
