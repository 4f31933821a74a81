// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding and decoding the patches' variable-length numbers.
#include "patches/varint.h"

namespace patches {

// Turns numbers into patch bytes and back. Each further byte stands for one less than the bits
// left over, which put_varint subtracts and varint adds back through shift: 300 is written 2C 81
// and read as 44 + 128 + 128. PatchReader moves one position through byte(), so varint leaves it
// just after what it consumed, even when it fails.
void put_varint(Bytes& out, std::uint64_t value) {
    for (;;) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.push_back(static_cast<std::uint8_t>(0x80 | low));
            return;
        }
        out.push_back(low);
        --value;
    }
}

std::optional<std::uint8_t> PatchReader::byte() {
    if (at_ >= end_) {
        return std::nullopt;
    }
    return bytes_[at_++];
}

std::optional<std::uint64_t> PatchReader::varint() {
    std::uint64_t value = 0;
    std::uint64_t shift = 1;
    for (int i = 0; i < 10; ++i) {
        const std::optional<std::uint8_t> b = byte();
        if (!b) {
            return std::nullopt;
        }
        const std::uint64_t part = (*b & 0x7Fu) * shift;
        // Dividing back shows whether the product lost bits; the second test catches a sum that
        // wrapped past 64 bits.
        if (part / shift != (*b & 0x7Fu) || value + part < value) {
            return std::nullopt;
        }
        value += part;
        if (*b & 0x80) {
            return value;
        }
        if (shift > (UINT64_MAX >> 7)) {
            return std::nullopt;
        }
        shift <<= 7;
        if (value + shift < value) {
            return std::nullopt;
        }
        value += shift;
    }
    return std::nullopt;
}

// Needs four bytes from at on; it does not check for them.
std::uint32_t read_le32(ByteView bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void put_le32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace patches
