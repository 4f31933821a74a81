// SPDX-License-Identifier: GPL-3.0-or-later
// decode_bmp on small handmade files, on every truncation of one, and on files that lie.
#include <gtest/gtest.h>

#include "gdi_helpers.h"
#include "picture_files.h"
#include "platform/canvas.h"

namespace {

using Art = std::vector<std::string>;

// Colour table entries are blue, green, red, 0.
const Bytes four_colours = {0x00, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0,
                            0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0}; // K R G B

// 8 x 2 at 4 bits: rows of exactly 4 bytes, so no padding anywhere.
Bytes four_bit_file() {
    // The file is 14 + 40 + 16 + 8 = 78 bytes and the decoder needs every one of them. The
    // truncation test depends on that: with padding after the last row, a file cut by a byte or
    // two would still decode.
    return bmp_file({8, 2, 4, 4}, four_colours,
                    {0x01, 0x23, 0x00, 0x00,   // bottom row
                     0x32, 0x10, 0x00, 0x11}); // top row
}
// Top row first, although the file stores the bottom row first. Each nibble is an index into K R G
// B: 0x32 0x10 0x00 0x11 reads 3 2 1 0 0 0 1 1, so B G R K K K R R.
const Art four_bit_art = {"BGRKKKRR", "KRGBKKKK"};

struct DecodeCase {
    const char* what;
    Bytes file;
    Art expected;
};

// The order counts: LastRowMayLackItsPadding takes the 24-bit case by its index, 4, so new cases
// belong after it. In the 1-bit case 0xA0 is 101 in its top three bits, giving B Y B for the
// bottom row, and 0x40 is 010, giving Y B Y for the top one.
std::vector<DecodeCase> decode_cases() {
    return {
        {"4 bits, bottom-up, high nibble first", four_bit_file(), four_bit_art},
        {"4 bits, top-down",
         bmp_file({8, -2, 4, 4}, four_colours, {0x32, 0x10, 0x00, 0x11, 0x01, 0x23, 0x00, 0x00}),
         four_bit_art},
        {"1 bit, highest bit first, rows padded to 4 bytes",
         bmp_file({3, 2, 1}, {0x00, 0xFF, 0xFF, 0, 0xFF, 0x00, 0x00, 0}, // Y B
                  {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
         {"YBY", "BYB"}},
        {"8 bits with a short colour table",
         bmp_file({3, 1, 8, 3}, {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0},
                  {0x02, 0x00, 0x01, 0x00}),
         {"BRG"}},
        {"24 bits, top-down, blue green red",
         bmp_file({2, -2, 24}, {},
                  {0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0, 0,   // B Y
                   0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0}), // K .
         {"BY", "K."}},
    };
}

TEST(DecodeBmp, ReadsHandmadeFiles) {
    for (const DecodeCase& c : decode_cases()) {
        Raster raster;
        // A failed ASSERT ends the whole test, so the cases after a refused file are not tried.
        ASSERT_TRUE(decode_bmp(c.file, &raster)) << c.what;
        EXPECT_EQ(art_of(raster), c.expected) << c.what;
    }
}

TEST(DecodeBmp, LastRowMayLackItsPadding) {
    Bytes file = decode_cases()[4].file;
    // A row is 2 pixels of 3 bytes plus 2 bytes of padding. Dropping 2 bytes makes the file end
    // exactly at the last pixel.
    file.resize(file.size() - 2);
    Raster raster;
    ASSERT_TRUE(decode_bmp(file, &raster));
    EXPECT_EQ(art_of(raster), (Art{"BY", "K."}));
    // One byte less cuts into the last pixel itself, and that must be refused.
    file.pop_back();
    EXPECT_FALSE(decode_bmp(file, &raster));
}

TEST(DecodeBmp, RefusesEveryTruncationAndLeavesTheRasterAlone) {
    const Bytes file = four_bit_file();
    for (size_t length = 0; length < file.size(); ++length) {
        Raster raster;
        // A marker that no decode of this file could leave behind, since the picture is 8 wide. It
        // shows that a refused file wrote nothing to the raster.
        raster.width = 99;
        EXPECT_FALSE(decode_bmp(std::span(file).first(length), &raster)) << length;
        EXPECT_EQ(raster.width, 99) << length;
        EXPECT_TRUE(raster.pixels.empty()) << length;
    }
}

// One 32-bit field to overwrite, with its offset counted from the start of the file. The rest of
// the file stays valid, so a refusal comes from this field alone.
struct Lie {
    const char* what;
    size_t offset;
    uint32_t value;
};

// The honest file has its pixels at 14 + 40 + 16 = 70 and ends at 78. Starting at 71 leaves 7
// bytes for 8 bytes of rows. Negating the height 0x80000000 overflows 32 bits, and 0x40000000
// colours of 4 bytes each wrap round to 0. With 3 colours the index 3, used in both rows, names no
// entry.
const Lie lies[] = {
    {"pixels start beyond the end", bmp_pixel_offset_field, 0xFFFFFFF0},
    {"pixels start inside the file header", bmp_pixel_offset_field, 0},
    {"pixels start inside the colour table", bmp_pixel_offset_field, 14 + 40 + 12},
    {"pixels start too late for the rows", bmp_pixel_offset_field, 14 + 40 + 16 + 1},
    {"header larger than the file", bmp_info + info_size_field, 0xFFFFFFFF},
    {"a core header, not an info header", bmp_info + info_size_field, 12},
    {"width far beyond the data", bmp_info + info_width_field, 0x7FFFFFFF},
    {"width beyond a raster", bmp_info + info_width_field, 40000},
    {"negative width", bmp_info + info_width_field, static_cast<uint32_t>(-8)},
    {"zero height", bmp_info + info_height_field, 0},
    {"most negative height", bmp_info + info_height_field, 0x80000000},
    {"height beyond a raster", bmp_info + info_height_field, 40000},
    {"more colours than 4 bits can name", bmp_info + info_colours_used_field, 17},
    {"a huge colour table", bmp_info + info_colours_used_field, 0x40000000},
    {"a pixel beyond the colour table", bmp_info + info_colours_used_field, 3},
};

TEST(DecodeBmp, RefusesHeadersThatLie) {
    for (const Lie& lie : lies) {
        Bytes file = four_bit_file();
        poke32(&file, lie.offset, lie.value);
        Raster raster;
        EXPECT_FALSE(decode_bmp(file, &raster)) << lie.what;
    }
}

TEST(DecodeBmp, RefusesWhatItDoesNotRead) {
    // The largest case, 4 x 2 at 32 bits, needs 32 bytes of rows, so 64 are enough for each file
    // here. None can be refused merely for being too short.
    const Bytes rows(64, 0);
    // The header values are positional after width and height: bits, colours used, compression,
    // planes. So {4, 2, 8, 1, 1} is 8 bits with one colour and compression 1, and the last 2 in
    // the final case is the plane count.
    const struct {
        const char* what;
        Bytes file;
    } others[] = {
        {"16 bits per pixel", bmp_file({4, 2, 16}, {}, rows)},
        {"32 bits per pixel", bmp_file({4, 2, 32}, {}, rows)},
        {"run-length compressed", bmp_file({4, 2, 8, 1, 1}, {0, 0, 0, 0}, rows)},
        {"two planes", bmp_file({4, 2, 24, 0, 0, 2}, {}, rows)},
    };
    for (const auto& other : others) {
        Raster raster;
        EXPECT_FALSE(decode_bmp(other.file, &raster)) << other.what;
    }
    Bytes not_bmp = four_bit_file();
    // Only the first signature byte changes; the rest would decode.
    not_bmp[0] = 'X';
    Raster raster;
    EXPECT_FALSE(decode_bmp(not_bmp, &raster));
}

} // namespace
