// SPDX-License-Identifier: GPL-3.0-or-later
// Reading device-independent bitmaps, every field checked against the bytes at hand.
#include "platform/gdi/dib.h"

namespace {

constexpr uint32_t info_header_size = 40;
constexpr uint32_t uncompressed = 0;
constexpr int32_t largest_dib_side = 32767;

// The top byte is set to 0xFF, so table colours and 24-bit pixels come out in the same form: red
// 0x12, green 0x34, blue 0x56 gives 0xFF123456.
uint32_t colour_of(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
           blue;
}

// The offset is tested first, so the subtraction cannot wrap, whereas offset + count could for a
// huge count taken from a file. With 10 bytes and offset 8, a count of 2 fits and 3 does not.
bool fits(std::span<const uint8_t> bytes, size_t offset, size_t count) {
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

// The colour index of pixel x in a row of 1, 4 or 8 bits per pixel, highest bits first.
unsigned index_at(const uint8_t* row, int32_t x, int bits) {
    const size_t bit = static_cast<size_t>(x) * bits;
    const unsigned byte = row[bit / 8];
    // At 4 bits, x = 2 starts at bit 8, so byte 1 is shifted by 4 for its high half; x = 3 starts
    // at bit 12 and shifts by 0 for the low half.
    const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
    return (byte >> shift) & ((1u << bits) - 1);
}

} // namespace

bool dib_u16(std::span<const uint8_t> bytes, size_t offset, uint16_t* out) {
    if (!fits(bytes, offset, 2)) {
        return false;
    }
    *out = static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return true;
}

bool dib_u32(std::span<const uint8_t> bytes, size_t offset, uint32_t* out) {
    if (!fits(bytes, offset, 4)) {
        return false;
    }
    *out = static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
    return true;
}

bool dib_read_header(std::span<const uint8_t> bytes, size_t offset, DibHeader* out) {
    uint32_t size = 0, width = 0, height = 0, compression = 0, colours_used = 0;
    uint16_t planes = 0, bits = 0;
    // The size comes first because the header may be longer than 40 bytes; the colour table is
    // then looked for after the stated size, not after the fields read here.
    if (!dib_u32(bytes, offset, &size) || size < info_header_size || !fits(bytes, offset, size) ||
        !dib_u32(bytes, offset + 4, &width) || !dib_u32(bytes, offset + 8, &height) ||
        !dib_u16(bytes, offset + 12, &planes) || !dib_u16(bytes, offset + 14, &bits) ||
        !dib_u32(bytes, offset + 16, &compression) || !dib_u32(bytes, offset + 32, &colours_used)) {
        return false;
    }
    const auto signed_width = static_cast<int32_t>(width);
    const auto signed_height = static_cast<int32_t>(height);
    const bool known_depth = bits == 1 || bits == 4 || bits == 8 || bits == 24;
    // A positive height may reach twice the side limit because an ICO image's header counts its
    // colour rows and its mask rows together. The lower limit also keeps the height negatable
    // without overflow.
    if (planes != 1 || !known_depth || compression != uncompressed || signed_width < 1 ||
        signed_width > largest_dib_side || signed_height == 0 ||
        signed_height < -largest_dib_side || signed_height > 2 * largest_dib_side) {
        return false;
    }
    DibHeader header;
    header.width = signed_width;
    header.height = signed_height;
    header.bits_per_pixel = bits;
    size_t table = offset + size;
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        // A count of 0 stands for the full table: 16 entries, or 64 bytes, at 4 bits. A shorter
        // table is accepted, so dib_read_rows has to check each index against it.
        const uint32_t count = colours_used == 0 ? full : colours_used;
        if (count > full || !fits(bytes, table, static_cast<size_t>(count) * 4)) {
            return false;
        }
        // Entries are stored blue, green, red and a fourth byte that is ignored. The offset
        // advances with i, so it ends just after the table, ready for header.end.
        for (uint32_t i = 0; i < count; ++i, table += 4) {
            header.palette.push_back(colour_of(bytes[table + 2], bytes[table + 1], bytes[table]));
        }
    }
    header.end = table;
    *out = std::move(header);
    return true;
}

// Rounds the row's bits up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which take 4
// units, or 16 bytes.
size_t dib_stride(int32_t width, int bits_per_pixel) {
    return (static_cast<size_t>(width) * bits_per_pixel + 31) / 32 * 4;
}

bool dib_rows_fit(std::span<const uint8_t> bytes, size_t offset, const DibHeader& header,
                  int32_t rows) {
    const size_t stride = dib_stride(header.width, header.bits_per_pixel);
    // The last row may come without its padding.
    const size_t last_row = (static_cast<size_t>(header.width) * header.bits_per_pixel + 7) / 8;
    // For 3 rows of 5 pixels at 24 bits this asks for 2 * 16 + 15 = 47 bytes. Testing rows first
    // keeps rows - 1 from turning into a huge unsigned number.
    return rows >= 1 && fits(bytes, offset, stride * static_cast<size_t>(rows - 1) + last_row);
}

bool dib_read_rows(std::span<const uint8_t> bytes, size_t offset, const DibHeader& header,
                   int32_t rows, bool bottom_up, std::vector<uint32_t>* out) {
    const int bits = header.bits_per_pixel;
    const int32_t width = header.width;
    const size_t stride = dib_stride(width, bits);
    // This must come before the allocation and the raw row pointers below: it bounds the pixel
    // count by the bytes present, at most 8 pixels for each byte, and the loops do no bounds
    // checks on the row bytes.
    if (!dib_rows_fit(bytes, offset, header, rows)) {
        return false;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * rows);
    for (int32_t stored = 0; stored < rows; ++stored) {
        const uint8_t* row = bytes.data() + offset + stride * stored;
        // With 3 rows stored bottom up, stored row 0 goes to y = 2 and stored row 2 to y = 0.
        const int32_t y = bottom_up ? rows - 1 - stored : stored;
        uint32_t* dest = pixels.data() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 24) {
                const uint8_t* p = row + static_cast<size_t>(x) * 3;
                dest[x] = colour_of(p[2], p[1], p[0]);
                continue;
            }
            const unsigned index = index_at(row, x, bits);
            // With a table of 10 colours at 4 bits, index 12 fails the whole picture; the decoded
            // rows are still in a local vector, so out is left untouched.
            if (index >= header.palette.size()) {
                return false;
            }
            dest[x] = header.palette[index];
        }
    }
    *out = std::move(pixels);
    return true;
}
