// SPDX-License-Identifier: GPL-3.0-or-later
// Filler data for the files the fuzz targets put on their scratch drives: a xorshift stream.
#include "fuzz/support/patterned_bytes.h"

std::vector<uint8_t> patterned_bytes(std::size_t size, uint32_t seed) {
    std::vector<uint8_t> data(size);
    uint32_t state = seed * 2654435761u + 0x9E3779B9u;
    for (uint8_t& byte : data) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return data;
}
