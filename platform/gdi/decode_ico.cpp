// SPDX-License-Identifier: GPL-3.0-or-later
// An ICO file's first image: a DIB whose height counts the colour rows and the mask rows
// together, the colour (XOR) rows, then a 1-bit AND mask where 1 marks a transparent pixel.
// Icons are always stored bottom-up.
#include "platform/canvas.h"
#include "platform/gdi/dib.h"

namespace {

constexpr size_t directory_size = 6;
constexpr size_t entry_size = 16;
constexpr uint16_t icon_type = 1;

// The bytes of the first image as its directory entry places them.
bool first_image(std::span<const uint8_t> bytes, std::span<const uint8_t>* image) {
    uint16_t reserved = 0, type = 0, count = 0;
    uint32_t length = 0, offset = 0;
    if (!dib_u16(bytes, 0, &reserved) || !dib_u16(bytes, 2, &type) || !dib_u16(bytes, 4, &count) ||
        reserved != 0 || type != icon_type || count < 1 ||
        !dib_u32(bytes, directory_size + 8, &length) ||
        !dib_u32(bytes, directory_size + 12, &offset)) {
        return false;
    }
    if (offset < directory_size + entry_size || offset > bytes.size() ||
        length > bytes.size() - offset) {
        return false;
    }
    *image = bytes.subspan(offset, length);
    return true;
}

} // namespace

bool decode_ico(std::span<const uint8_t> bytes, Picture* out) {
    std::span<const uint8_t> image;
    DibHeader header;
    if (!first_image(bytes, &image) || !dib_read_header(image, 0, &header) || header.height <= 0 ||
        header.height % 2 != 0) {
        return false;
    }
    const int32_t rows = header.height / 2;
    std::vector<uint32_t> colours;
    if (!dib_read_rows(image, header.end, header, rows, true, &colours)) {
        return false;
    }
    // The mask reads as a two-colour picture: index 1 is transparent.
    DibHeader mask = header;
    mask.bits_per_pixel = 1;
    mask.palette = {0xFFFFFFFFu, 0x00000000u};
    std::vector<uint32_t> transparent;
    const size_t mask_offset = header.end + dib_stride(header.width, header.bits_per_pixel) * rows;
    if (!dib_read_rows(image, mask_offset, mask, rows, true, &transparent)) {
        return false;
    }
    Picture decoded;
    decoded.width = static_cast<int16_t>(header.width);
    decoded.height = static_cast<int16_t>(rows);
    decoded.pixels = std::move(colours);
    for (size_t i = 0; i < decoded.pixels.size(); ++i) {
        if (transparent[i] == 0) {
            decoded.pixels[i] = 0;
        }
    }
    *out = std::move(decoded);
    return true;
}
