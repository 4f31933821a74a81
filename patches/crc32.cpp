// SPDX-License-Identifier: GPL-3.0-or-later
// CRC-32 through zlib, fed in chunks its length type can hold.
#include "patches/crc32.h"

#include <algorithm>

#include <zlib.h>

namespace patches {

std::uint32_t crc32_of(ByteView bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
        at += n;
    }
    return static_cast<std::uint32_t>(crc);
}

} // namespace patches
