// SPDX-License-Identifier: GPL-3.0-or-later
// decode_ico on a small handmade icon, on every truncation of it, and on files that lie.
#include <gtest/gtest.h>

#include "picture_files.h"
#include "platform/canvas.h"

namespace {

// A 2 x 2 icon at 4 bits: colour rows, then mask rows, both bottom-up, each 4 bytes.
Bytes icon_image(int32_t dib_height) {
    Bytes image;
    put_info_header(&image, {2, dib_height, 4});
    for (int i = 0; i < 16; ++i) {
        static const uint8_t entries[][3] = {
            {0, 0, 0}, {0, 0, 0xFF}, {0, 0xFF, 0}, {0xFF, 0, 0}, {0, 0xFF, 0xFF}};
        const uint8_t* e = entries[i < 5 ? i : 0];
        put_bytes(&image, {e[0], e[1], e[2], 0}); // 1 red, 2 green, 3 blue, 4 yellow
    }
    put_bytes(&image, {0x12, 0, 0, 0, 0x34, 0, 0, 0}); // colours: bottom 1 2, top 3 4
    put_bytes(&image, {0x40, 0, 0, 0, 0x80, 0, 0, 0}); // mask: bottom . X, top X .
    return image;
}

Bytes icon_file() {
    return ico_file(2, 2, icon_image(4));
}

TEST(DecodeIco, MaskBitsMakeTransparentPixels) {
    Picture picture;
    ASSERT_TRUE(decode_ico(icon_file(), &picture));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 2);
    const std::vector<uint32_t> expected = {0x00000000, 0xFFFFFF00,  // top: clear, yellow
                                            0xFFFF0000, 0x00000000}; // bottom: red, clear
    EXPECT_EQ(picture.pixels, expected);
}

TEST(DecodeIco, RefusesEveryTruncationAndLeavesThePictureAlone) {
    const Bytes file = icon_file();
    for (size_t length = 0; length < file.size(); ++length) {
        Picture picture;
        picture.width = 99;
        EXPECT_FALSE(decode_ico(std::span(file).first(length), &picture)) << length;
        EXPECT_EQ(picture.width, 99) << length;
    }
}

TEST(DecodeIco, RefusesFilesThatLie) {
    const size_t image_size = icon_image(4).size();
    const struct {
        const char* what;
        size_t offset;
        uint32_t value;
    } lies[] = {
        {"no images", ico_count_field, 0},
        {"image longer than the file", ico_length_field, static_cast<uint32_t>(image_size + 1)},
        {"image without its mask", ico_length_field, static_cast<uint32_t>(image_size - 8)},
        {"image beyond the end", ico_offset_field, 0xFFFFFFFF},
        {"image inside the directory", ico_offset_field, 0},
        {"odd height", ico_image + info_height_field, 3},
        {"negative height", ico_image + info_height_field, static_cast<uint32_t>(-4)},
        {"width beyond the data", ico_image + info_width_field, 3000},
    };
    for (const auto& lie : lies) {
        Bytes file = icon_file();
        poke32(&file, lie.offset, lie.value);
        Picture picture;
        EXPECT_FALSE(decode_ico(file, &picture)) << lie.what;
    }
    Bytes cursor = icon_file();
    cursor[2] = 2; // a cursor file, not an icon file
    Picture picture;
    EXPECT_FALSE(decode_ico(cursor, &picture));
}

} // namespace
