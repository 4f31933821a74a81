// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdi_helpers.h"

#include <gtest/gtest.h>

namespace {

// One table serves both directions, art_pixel from character to pixel and art_of back again.
// Characters and pixels must therefore both stay unique, or a picture would not survive the round
// trip. Pixels are opaque, with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
struct ArtColour {
    char c;
    uint32_t pixel;
};
constexpr ArtColour art_colours[] = {
    {'.', 0xFFFFFFFF}, {'K', 0xFF000000}, {'R', 0xFFFF0000},
    {'G', 0xFF00FF00}, {'B', 0xFF0000FF}, {'Y', 0xFFFFFF00},
};

} // namespace

uint32_t art_pixel(char c) {
    for (const ArtColour& colour : art_colours) {
        if (colour.c == c) {
            return colour.pixel;
        }
    }
    // Marks the test as failed but lets it run on. The 0 returned matches no table entry, so
    // art_of shows it as '?'.
    ADD_FAILURE() << "no colour for '" << c << "'";
    return 0;
}

Raster raster_from_art(const std::vector<std::string>& rows) {
    Raster raster;
    raster.height = static_cast<int16_t>(rows.size());
    // The first row sets the width. All rows must be equally long, because the pixels are simply
    // appended one after another and nothing here checks their count.
    raster.width = rows.empty() ? 0 : static_cast<int16_t>(rows[0].size());
    for (const std::string& row : rows) {
        for (char c : row) {
            raster.pixels.push_back(art_pixel(c));
        }
    }
    return raster;
}

std::vector<std::string> art_of(const Raster& raster) {
    std::vector<std::string> rows;
    for (int y = 0; y < raster.height; ++y) {
        std::string row;
        for (int x = 0; x < raster.width; ++x) {
            const uint32_t pixel = raster.pixels[static_cast<size_t>(y) * raster.width + x];
            char shown = '?';
            for (const ArtColour& colour : art_colours) {
                if (colour.pixel == pixel) {
                    shown = colour.c;
                }
            }
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

// x goes into bits 12 to 23 and y into bits 0 to 11, under an opaque alpha: (5, 3) gives
// 0xFF005003. From 4096 on, x would run into the alpha bits and y into those of x.
uint32_t numbered_pixel(int x, int y) {
    return 0xFF000000u | (static_cast<uint32_t>(x) << 12) | static_cast<uint32_t>(y);
}

Raster numbered_raster(int16_t width, int16_t height) {
    Raster raster;
    raster.width = width;
    raster.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            raster.pixels.push_back(numbered_pixel(x, y));
        }
    }
    return raster;
}

// SelectObject gives 0 when it refuses, so the last check also proves that the bitmap really went
// into the context.
MemoryCanvas::MemoryCanvas(Raster raster, int bits_per_pixel) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = bitmap_from_raster(std::move(raster), bits_per_pixel);
    default_bitmap_ = SelectObject(dc_, bitmap_);
    EXPECT_NE(dc_, 0);
    EXPECT_NE(bitmap_, 0);
    EXPECT_NE(default_bitmap_, 0);
}

MemoryCanvas::~MemoryCanvas() {
    // DeleteObject refuses a bitmap that a context still holds, so the default one goes back in
    // first.
    SelectObject(dc_, default_bitmap_);
    EXPECT_EQ(DeleteDC(dc_), TRUE);
    EXPECT_EQ(DeleteObject(bitmap_), TRUE);
}

// Members are initialised in the order the class declares them, so the brush and pen exist before
// they are selected. A Drawing must end before its context does; declared after a MemoryCanvas, it
// is destroyed first.
Drawing::Drawing(HDC dc, COLORREF brush, COLORREF pen, int pen_width)
    : dc_(dc), brush_(CreateSolidBrush(brush)), pen_(CreatePen(PS_SOLID, pen_width, pen)),
      old_brush_(SelectObject(dc, brush_)), old_pen_(SelectObject(dc, pen_)) {}

Drawing::~Drawing() {
    SelectObject(dc_, old_brush_);
    SelectObject(dc_, old_pen_);
    EXPECT_EQ(DeleteObject(brush_), TRUE);
    EXPECT_EQ(DeleteObject(pen_), TRUE);
}
