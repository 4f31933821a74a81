// SPDX-License-Identifier: GPL-3.0-or-later
// An image's layout from its length: the Convert dialog tests SFPro first and refuses a length
// of 0, the image information and Gold Finger test MGD first and take 0 for MGD.
#include <gtest/gtest.h>

#include <climits>

#include "engine/image_layout.h"

namespace {

TEST(ImageLayoutFromLength, WholeMbitsAreMgdAHeaderInFrontIsSfproAndZeroDependsOnTheTest) {
    const struct {
        int32_t length;
        ImageLayout from_size;  // MGD first
        ImageLayout conversion; // SFPro first, 0 refused
    } cases[] = {
        {0, ImageLayout::MGD, ImageLayout::Neither},
        {0x20000, ImageLayout::MGD, ImageLayout::MGD},
        {0x100000, ImageLayout::MGD, ImageLayout::MGD},
        {512, ImageLayout::SFPro, ImageLayout::SFPro},
        {512 + 0x20000, ImageLayout::SFPro, ImageLayout::SFPro},
        {512 + 12 * 0x20000, ImageLayout::SFPro, ImageLayout::SFPro},
        {1, ImageLayout::Neither, ImageLayout::Neither},
        {511, ImageLayout::Neither, ImageLayout::Neither},
        {513, ImageLayout::Neither, ImageLayout::Neither},
        {0x20000 + 1, ImageLayout::Neither, ImageLayout::Neither},
        {0x20000 - 1, ImageLayout::Neither, ImageLayout::Neither},
        {1000, ImageLayout::Neither, ImageLayout::Neither},
        {-1, ImageLayout::Neither, ImageLayout::Neither}, // a file that cannot be opened
        {INT32_MAX, ImageLayout::Neither, ImageLayout::Neither},
        {INT32_MIN, ImageLayout::MGD, ImageLayout::MGD},
        {INT32_MIN + 100, ImageLayout::Neither, ImageLayout::Neither}, // - 512 wraps, no overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout_from_size(c.length), c.from_size) << c.length;
        EXPECT_EQ(conversion_layout(c.length), c.conversion) << c.length;
    }
}

} // namespace
