// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_files.h"

// Low byte first, whatever the byte order of the host: 0x1234 is written as 34 12. Bits above the
// sixteenth are dropped.
void put16(Bytes* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, so 0x12345678 comes out as 78 56 34 12.
void put32(Bytes* out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put_bytes(Bytes* out, std::initializer_list<uint8_t> bytes) {
    for (uint8_t byte : bytes) {
        out->push_back(byte);
    }
}

// The order and sizes of these writes fix the info_ offsets in the header file: width lands at 4,
// height at 8 and colours used at 32. A negative height keeps its bit pattern through the cast.
void put_info_header(Bytes* out, const InfoHeader& header) {
    put32(out, 40);
    put32(out, static_cast<uint32_t>(header.width));
    put32(out, static_cast<uint32_t>(header.height));
    put16(out, header.planes);
    put16(out, header.bits);
    put32(out, header.compression);
    put32(out, 0); // image size, may be 0 when uncompressed
    put32(out, 0); // pixels per metre
    put32(out, 0);
    put32(out, header.colours_used);
    put32(out, 0); // important colours
}

// Header, table and rows are not checked against each other, so a test can ask for a file that
// contradicts itself.
Bytes bmp_file(const InfoHeader& header, const Bytes& table, const Bytes& rows) {
    Bytes out;
    const uint32_t pixels_at = static_cast<uint32_t>(14 + 40 + table.size());
    put_bytes(&out, {'B', 'M'});
    put32(&out, static_cast<uint32_t>(pixels_at + rows.size()));
    put32(&out, 0);
    put32(&out, pixels_at);
    put_info_header(&out, header);
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

Bytes ico_file(uint8_t width, uint8_t height, const Bytes& image) {
    Bytes out;
    put16(&out, 0);
    put16(&out, 1); // icon
    put16(&out, 1); // one image
    put_bytes(&out, {width, height, 16, 0});
    put16(&out, 1); // planes
    put16(&out, 4); // bits
    put32(&out, static_cast<uint32_t>(image.size()));
    // The image follows the 6-byte directory header and its single 16-byte entry.
    put32(&out, 22);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Overwrites four bytes in place, low byte first; offset + 4 must not exceed the size. On a 16-bit
// field the next two bytes change as well: 0 at ico_count_field also clears the width and height
// bytes at 6 and 7.
void poke32(Bytes* bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        (*bytes)[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}
