// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-written patch fixtures: bytes spelled out as the format descriptions give them, with
// CRC32s from zlib for the formats that carry them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

using PatchBytes = std::vector<uint8_t>;

inline PatchBytes text_bytes(std::string_view text) {
    return PatchBytes(text.begin(), text.end());
}

inline PatchBytes cat(std::initializer_list<PatchBytes> parts) {
    PatchBytes all;
    for (const PatchBytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

inline uint32_t zlib_crc(const PatchBytes& bytes) {
    return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

inline PatchBytes le32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// body (magic, sizes, commands) followed by the three CRC32s of a BPS or UPS patch.
inline PatchBytes with_footer(const PatchBytes& body, const PatchBytes& source,
                              const PatchBytes& target) {
    PatchBytes patch = cat({body, le32(zlib_crc(source)), le32(zlib_crc(target))});
    return cat({patch, le32(zlib_crc(patch))});
}
