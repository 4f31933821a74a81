// SPDX-License-Identifier: GPL-3.0-or-later
// The 512-byte copier header in front of every SFPro piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/copier_header.h"

namespace {

// Reading the rows: byte 0 counts whole 8 KiB blocks and stops at 0xC0, the 12 Mbit piece limit.
// For example 4 Mbit is 524288 / 8192 = 64 = 0x40, and 300000 / 8192 = 36.6 gives 36. Byte 2
// becomes 0x40 when more than 12 Mbit remain or the continuation argument is set. With the
// protected marker, bytes 3 to 5 are 80 DD 02 for a piece that fits and 80 CC 00 for one that has
// a successor.
TEST(CopierHeader, BytesForEveryKindOfPiece) {
    struct Row {
        const char* what;
        int32_t remaining;
        int16_t continuation;
        int16_t protected_marker;
        std::array<uint8_t, 6> bytes;
    };
    const Row rows[] = {
        {"4 Mbit", 4 * MBIT, 0, 0, {0x40, 0, 0, 0, 0, 0}},
        {"8 Mbit", 8 * MBIT, 0, 0, {0x80, 0, 0, 0, 0, 0}},
        {"12 Mbit, not above the piece size", 12 * MBIT, 0, 0, {0xC0, 0, 0, 0, 0, 0}},
        {"16 Mbit, first piece", 16 * MBIT, 0, 0, {0xC0, 0, 0x40, 0, 0, 0}},
        {"16 Mbit, second piece", 4 * MBIT, 0, 0, {0x40, 0, 0, 0, 0, 0}},
        {"24 Mbit, first piece", 24 * MBIT, 0, 0, {0xC0, 0, 0x40, 0, 0, 0}},
        {"24 Mbit, second piece", 12 * MBIT, 0, 0, {0xC0, 0, 0, 0, 0, 0}},
        {"32 Mbit, first piece", 32 * MBIT, 0, 0, {0xC0, 0, 0x40, 0, 0, 0}},
        {"32 Mbit, second piece", 20 * MBIT, 0, 0, {0xC0, 0, 0x40, 0, 0, 0}},
        {"32 Mbit, third piece", 8 * MBIT, 0, 0, {0x80, 0, 0, 0, 0, 0}},
        {"one byte above 12 Mbit", 12 * MBIT + 1, 0, 0, {0xC0, 0, 0x40, 0, 0, 0}},
        {"partial 8 KiB block", 300000, 0, 0, {36, 0, 0, 0, 0, 0}},
        {"less than a block", 8191, 0, 0, {0, 0, 0, 0, 0, 0}},
        {"one block", 8192, 0, 0, {1, 0, 0, 0, 0, 0}},
        {"empty", 0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {"continued 4 Mbit", 4 * MBIT, 1, 0, {0x40, 0, 0x40, 0, 0, 0}},
        {"continued 16 Mbit", 16 * MBIT, 1, 0, {0xC0, 0, 0x40, 0, 0, 0}},
        {"Protected 8 Mbit", 8 * MBIT, 0, 1, {0x80, 0, 0, 0x80, 0xDD, 0x02}},
        {"Protected 12 Mbit", 12 * MBIT, 0, 1, {0xC0, 0, 0, 0x80, 0xDD, 0x02}},
        {"Protected 16 Mbit, first piece", 16 * MBIT, 0, 1, {0xC0, 0, 0x40, 0x80, 0xCC, 0}},
        {"Protected 16 Mbit, second piece", 4 * MBIT, 0, 1, {0x40, 0, 0, 0x80, 0xDD, 0x02}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const CopierHeader header =
            copier_header(row.remaining, row.continuation, row.protected_marker);
        // Iterates over the six expected bytes, so the longer header is compared on its start
        // alone.
        EXPECT_TRUE(std::equal(row.bytes.begin(), row.bytes.end(), header.begin()));
        // The other bytes of the header must be zero, which catches a stray write beyond the six
        // fields.
        EXPECT_TRUE(
            std::all_of(header.begin() + 6, header.end(), [](uint8_t b) { return b == 0; }));
    }
}

} // namespace
