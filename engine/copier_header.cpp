// SPDX-License-Identifier: GPL-3.0-or-later
// The 512-byte copier header in front of every SFPro piece, from the bytes still to come.
#include "engine/copier_header.h"

CopierHeader copier_header(int32_t remaining, int16_t continuation, int16_t protected_marker) {
    CopierHeader header{};
    const bool more_follows = remaining > SFPRO_PIECE_SIZE;
    // Blocks of 8 KiB in this piece; a piece holds at most 12 Mbit, which is 192 blocks.
    const int32_t blocks = more_follows ? SFPRO_PIECE_SIZE / 8192 : remaining / 8192;
    header[0] = static_cast<uint8_t>(blocks);
    header[1] = 0x00;
    header[2] = (more_follows || continuation == 1) ? 0x40 : 0x00;
    if (protected_marker == 1) {
        header[3] = 0x80;
        header[4] = more_follows ? 0xCC : 0xDD;
        header[5] = more_follows ? 0x00 : 0x02;
    }
    return header;
}
