// SPDX-License-Identifier: GPL-3.0-or-later
// StretchBlt between memory device contexts: nearest-neighbour scaling, parts of the source,
// clipping, and calls that must do nothing.
#include <gtest/gtest.h>

#include "gdi_helpers.h"

namespace {

using Art = std::vector<std::string>;

// Opaque white, the '.' of the text pictures, so untouched pixels are easy to tell from copied
// ones.
Raster blank_raster(int16_t width, int16_t height) {
    Raster raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFFFF);
    return raster;
}

// Pixels are stored row by row from the top. The caller keeps x and y inside the raster.
uint32_t pixel_at(const Raster& raster, int x, int y) {
    return raster.pixels[static_cast<size_t>(y) * raster.width + x];
}

// Counts pixels that differ from expected(x, y) and reports the first one.
template <class Expected> int mismatches(const Raster& raster, Expected expected) {
    int count = 0;
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            // The count goes up only when the pixels differ, because && skips its right side
            // otherwise. The old value is 0 just once, so a wholly wrong picture gives one message
            // instead of thousands.
            if (pixel_at(raster, x, y) != expected(x, y) && count++ == 0) {
                ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
            }
        }
    }
    return count;
}

TEST(StretchBlt, LogoDoubledTakesEachSourcePixelTwiceEachWay) {
    // MemoryCanvas makes these 4-bit bitmaps by default, yet the test relies on the raster keeping
    // all 32 bits of each numbered pixel.
    MemoryCanvas source(numbered_raster(322, 271));
    MemoryCanvas dest(blank_raster(644, 542));
    SetStretchBltMode(dest.dc(), COLORONCOLOR);
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 644, 542, source.dc(), 0, 0, 322, 271, SRCCOPY), TRUE);
    // Destination columns 0 and 1 both read source column 0, and the last one, 643, reads 321.
    // Rows work the same way.
    EXPECT_EQ(mismatches(dest.pixels(), [](int x, int y) { return numbered_pixel(x / 2, y / 2); }),
              0);
}

TEST(StretchBlt, LogoAtItsOwnSizeIsAnExactCopy) {
    MemoryCanvas source(numbered_raster(322, 271));
    // The destination is larger than the copy, so pixels written past column 321 or row 270 would
    // show up.
    MemoryCanvas dest(blank_raster(644, 542));
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 322, 271, source.dc(), 0, 0, 322, 271, SRCCOPY), TRUE);
    EXPECT_EQ(mismatches(dest.pixels(),
                         [](int x, int y) {
                             return x < 322 && y < 271 ? numbered_pixel(x, y) : 0xFFFFFFFFu;
                         }),
              0);
}

TEST(StretchBlt, ZeroSizedDestinationDrawsNothing) {
    MemoryCanvas source(numbered_raster(322, 271));
    MemoryCanvas dest(blank_raster(20, 10));
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 0, 0, source.dc(), 0, 0, 322, 271, SRCCOPY), TRUE);
    // One zero side is enough to draw nothing, even with a width of 5.
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 5, 0, source.dc(), 0, 0, 322, 271, SRCCOPY), TRUE);
    EXPECT_EQ(mismatches(dest.pixels(), [](int, int) { return 0xFFFFFFFFu; }), 0);
}

struct Box {
    int16_t x, y, w, h;
};

// The boxes are given in the order of StretchBlt's own arguments, destination before source.
struct BltCase {
    const char* what;
    Art source;
    Box to, from;
    Art expected;
};

// Destination column i reads source column i * source width / destination width, rounded down.
// Three widened to four reads 0, 0, 1, 2; four narrowed to three reads 0, 1, 2. Clipping must not
// shift this: with the box starting at -2 and 8 wide, visible column 0 is i = 2 and still reads
// column 0, while column 2 is i = 4 and reads 1.
const BltCase blt_cases[] = {
    {"three columns widened to four repeat the first",
     {"RGB"},
     {0, 0, 4, 1},
     {0, 0, 3, 1},
     {"RRGB.."}},
    {"four columns narrowed to three drop the last",
     {"RGBY"},
     {0, 0, 3, 1},
     {0, 0, 4, 1},
     {"RGB..."}},
    {"a part of the source, doubled", {"RGBY"}, {1, 0, 4, 1}, {1, 0, 2, 1}, {".GGBB."}},
    {"rows scale like columns",
     {"R", "G"},
     {5, 0, 1, 3},
     {0, 0, 1, 2},
     {".....R", ".....R", ".....G"}},
    {"clipped on every side", {"RG", "BY"}, {-2, -1, 8, 4}, {0, 0, 2, 2}, {"RRGGGG", "BBYYYY"}},
    {"source pixels beyond the source leave the destination alone",
     {"RG"},
     {0, 0, 4, 1},
     {1, 0, 2, 1},
     {"GG...."}},
};

TEST(StretchBlt, ScalesByNearestNeighbour) {
    for (const BltCase& c : blt_cases) {
        MemoryCanvas source(raster_from_art(c.source));
        // Six white columns, and as many rows as the expected picture has.
        MemoryCanvas dest(raster_from_art(Art(c.expected.size(), "......")));
        EXPECT_EQ(StretchBlt(dest.dc(), c.to.x, c.to.y, c.to.w, c.to.h, source.dc(), c.from.x,
                             c.from.y, c.from.w, c.from.h, SRCCOPY),
                  TRUE)
            << c.what;
        EXPECT_EQ(dest.art(), c.expected) << c.what;
    }
}

// Source columns 0 and 1 overlap destination columns 1 to 4. A left-to-right copy in place would
// put R over the G in column 1 before reading it, and the result would be RRRRR. instead of RRRGG.
TEST(StretchBlt, CopyWithinOneBitmapReadsTheOriginalPixels) {
    MemoryCanvas canvas(raster_from_art({"RGB..."}));
    EXPECT_EQ(StretchBlt(canvas.dc(), 1, 0, 4, 1, canvas.dc(), 0, 0, 2, 1, SRCCOPY), TRUE);
    EXPECT_EQ(canvas.art(), (Art{"RRRGG."}));
}

TEST(StretchBlt, RefusedCallsLeaveTheDestinationAlone) {
    MemoryCanvas source(raster_from_art({"RG"}));
    MemoryCanvas dest(raster_from_art({"...."}));
    const HBRUSH brush = CreateSolidBrush(0);
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 4, 1, 0, 0, 0, 2, 1, SRCCOPY), FALSE);
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 4, 1, brush, 0, 0, 2, 1, SRCCOPY), FALSE);
    EXPECT_EQ(StretchBlt(brush, 0, 0, 4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY), FALSE);
    // An empty source is refused, unlike an empty destination, which succeeds and draws nothing.
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, 0, 1, SRCCOPY), FALSE);
    // A negative width is refused too, not drawn as a mirror image.
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY), FALSE);
    // The only operation accepted in these tests is SRCCOPY.
    EXPECT_EQ(StretchBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, 2, 1, 0x00EE0086), FALSE);
    // One look at the end covers all the calls above, since none of them may change a pixel.
    EXPECT_EQ(dest.art(), (Art{"...."}));
    DeleteObject(brush);
}

} // namespace
