// SPDX-License-Identifier: GPL-3.0-or-later
// The right edge of the progress bar for done of total.
#include <gtest/gtest.h>

#include "engine/progress_bar.h"

namespace {

TEST(Progress, RightEdgeIsTruncatedAndStaysWithinTheBar) {
    struct Row {
        uint32_t done;
        uint32_t total;
        int16_t right;
    };
    const Row rows[] = {
        {0, 0, -1}, // no total: no bar, and nothing divided by 0
        {512, 0, -1},
        {0, 100, 0},
        {50, 100, 225},
        {1, 3, 150},
        {2, 3, 300},
        {1, 451, 0},
        {100, 100, 450},
        {200, 100, 450}, // a source that grew
        {0xFFFFFFFFu, 0xFFFFFFFFu, 450},
        {0x7FFFFFFFu, 0xFFFFFFFFu, 224},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.done << " of " << row.total);
        EXPECT_EQ(progress_right_edge(row.done, row.total), row.right);
    }
}

} // namespace
