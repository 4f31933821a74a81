// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap "LOGO" and icon "KSTRV": their file headers, read the way a loader reads them.
#include "platform/resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>

namespace {

uint16_t u16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

uint32_t u32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}

int32_t i32(std::span<const uint8_t> b, size_t at) {
    return static_cast<int32_t>(u32(b, at));
}

constexpr size_t INFO_HEADER = 40;
constexpr size_t PALETTE = 16 * 4;

// A 4-bit, uncompressed BITMAPINFOHEADER of the given size and its 16-entry palette.
void expect_4bit_info(std::span<const uint8_t> info, int32_t width, int32_t height) {
    ASSERT_GE(info.size(), INFO_HEADER + PALETTE);
    EXPECT_EQ(u32(info, 0), INFO_HEADER);
    EXPECT_EQ(i32(info, 4), width);
    EXPECT_EQ(i32(info, 8), height); // positive: bottom-up
    EXPECT_EQ(u16(info, 12), 1);     // planes
    EXPECT_EQ(u16(info, 14), 4);     // bits a pixel
    EXPECT_EQ(u32(info, 16), 0u);    // BI_RGB
    const uint32_t colours = u32(info, 32);
    EXPECT_TRUE(colours == 0 || colours == 16) << colours;
}

TEST(Pictures, LogoIsA322By271SixteenColourBmp) {
    const std::span<const uint8_t> bmp = resource_bitmap("LOGO");
    ASSERT_GE(bmp.size(), 14 + INFO_HEADER + PALETTE);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(u32(bmp, 2), bmp.size());
    const uint32_t offset = u32(bmp, 10);
    EXPECT_EQ(offset, 14 + INFO_HEADER + PALETTE);
    expect_4bit_info(bmp.subspan(14), 322, 271);

    // Rows of 322 nibbles padded to whole 32-bit words.
    const size_t stride = (322 * 4 + 31) / 32 * 4;
    ASSERT_EQ(stride, 164u);
    ASSERT_EQ(bmp.size(), offset + stride * 271);

    // A picture, not a blank: several colours of the palette are used.
    std::set<int> used;
    for (size_t row = 0; row < 271; ++row) {
        for (size_t x = 0; x < 322; ++x) {
            const uint8_t byte = bmp[offset + row * stride + x / 2];
            used.insert(x % 2 == 0 ? byte >> 4 : byte & 0xF);
        }
    }
    EXPECT_GE(used.size(), 6u);
}

TEST(Pictures, IconIsOne32By32SixteenColourImageWithMask) {
    const std::span<const uint8_t> ico = resource_icon("KSTRV");
    ASSERT_GE(ico.size(), 6u + 16u);
    EXPECT_EQ(u16(ico, 0), 0); // reserved
    EXPECT_EQ(u16(ico, 2), 1); // icon
    ASSERT_EQ(u16(ico, 4), 1); // one image
    EXPECT_EQ(ico[6], 32);     // width
    EXPECT_EQ(ico[7], 32);     // height
    EXPECT_EQ(ico[8], 16);     // colours
    const uint32_t length = u32(ico, 14);
    const uint32_t offset = u32(ico, 18);
    ASSERT_EQ(offset + length, ico.size());

    const std::span<const uint8_t> image = ico.subspan(offset);
    // The height counts the colour image and the AND mask together.
    expect_4bit_info(image, 32, 64);
    const size_t xor_size = 32 * 16;
    const size_t mask_size = 32 * 4;
    ASSERT_EQ(length, INFO_HEADER + PALETTE + xor_size + mask_size);

    // Where the mask lets the background through, the colour image must be black (index 0 is
    // black in the palette), or the background would be tinted instead of shown.
    const std::span<const uint8_t> palette = image.subspan(INFO_HEADER, PALETTE);
    const std::span<const uint8_t> colour = image.subspan(INFO_HEADER + PALETTE, xor_size);
    const std::span<const uint8_t> mask = image.subspan(INFO_HEADER + PALETTE + xor_size);
    int opaque = 0;
    for (size_t row = 0; row < 32; ++row) {
        for (size_t x = 0; x < 32; ++x) {
            const bool transparent = (mask[row * 4 + x / 8] >> (7 - x % 8) & 1) != 0;
            const uint8_t byte = colour[row * 16 + x / 2];
            const int index = x % 2 == 0 ? byte >> 4 : byte & 0xF;
            if (transparent) {
                EXPECT_EQ(palette[index * 4] | palette[index * 4 + 1] | palette[index * 4 + 2], 0)
                    << "row " << row << " x " << x;
            } else {
                ++opaque;
            }
        }
    }
    EXPECT_GT(opaque, 32 * 32 * 3 / 4);
}

TEST(Pictures, NamesMatchWithoutRegardToCase) {
    EXPECT_EQ(resource_bitmap("logo").data(), resource_bitmap("LOGO").data());
    EXPECT_EQ(resource_icon("kstrv").data(), resource_icon("KSTRV").data());
    EXPECT_TRUE(resource_bitmap("KSTRV").empty());
    EXPECT_TRUE(resource_icon("LOGO").empty());
    EXPECT_TRUE(resource_bitmap(nullptr).empty());
    EXPECT_TRUE(resource_icon("").empty());
}

} // namespace
