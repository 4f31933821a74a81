// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the GDI tests: memory device contexts over bitmaps of known pixels, and small
// pictures written as text, one character a pixel, so a failing test shows the picture.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/bitmaps.h"
#include "platform/view.h"
#include "platform/win16.h"

// '.' white, 'K' black, 'R' red, 'G' green, 'B' blue, 'Y' yellow; '?' for any other pixel.
uint32_t art_pixel(char c);
Raster raster_from_art(const std::vector<std::string>& rows);
std::vector<std::string> art_of(const Raster& raster);

// A raster where every pixel differs from every other (for sizes up to 4096 x 4096).
Raster numbered_raster(int16_t width, int16_t height);
uint32_t numbered_pixel(int x, int y);

// A memory device context with its own bitmap selected, released at the end of the test.
class MemoryCanvas {
  public:
    explicit MemoryCanvas(Raster raster, int bits_per_pixel = 4);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    const Raster& pixels() const { return *bitmap_raster(bitmap_); }
    std::vector<std::string> art() const { return art_of(pixels()); }

  private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ default_bitmap_ = 0;
};

// Selects a new brush and pen of these colours (width pen_width) into dc for one scope.
class Drawing {
  public:
    Drawing(HDC dc, COLORREF brush, COLORREF pen, int pen_width = 0);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

  private:
    HDC dc_;
    HBRUSH brush_;
    HPEN pen_;
    HGDIOBJ old_brush_;
    HGDIOBJ old_pen_;
};
