// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangle: fills [left, right) x [top, bottom) with the selected brush and draws its outline
// with the selected pen, inside that area, clipped to the raster. A rectangle with no width or
// no height draws nothing. Every call on a window's context is reported to the host.
#include <algorithm>

#include "platform/gdi/gdi_objects.h"
#include "platform/host.h"

namespace {

// Fills the part of [left, right) x [top, bottom) that lies on the raster.
void fill_area(Raster* raster, int left, int top, int right, int bottom, uint32_t pixel) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, static_cast<int>(raster->width));
    bottom = std::min(bottom, static_cast<int>(raster->height));
    if (right <= left) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = raster->pixels.data() + static_cast<size_t>(y) * raster->width;
        std::fill(row + left, row + right, pixel);
    }
}

void draw_rectangle(Raster* raster, int left, int top, int right, int bottom, const GdiBrush& brush,
                    const GdiPen& pen) {
    if (right <= left || bottom <= top) {
        return;
    }
    fill_area(raster, left, top, right, bottom, gdi_pixel(brush.colour));
    const int line = std::max<int>(pen.width, 1);
    const uint32_t outline = gdi_pixel(pen.colour);
    fill_area(raster, left, top, right, std::min(top + line, bottom), outline);
    fill_area(raster, left, std::max(bottom - line, top), right, bottom, outline);
    fill_area(raster, left, top, std::min(left + line, right), bottom, outline);
    fill_area(raster, std::max(right - line, left), top, right, bottom, outline);
}

} // namespace

BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    const GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    const GdiBrush* brush = gdi_find<GdiBrush>(dc->brush);
    const GdiPen* pen = gdi_find<GdiPen>(dc->pen);
    if (dc->window != 0 && !gdi_has_surface(*dc)) {
        return FALSE; // the window is gone
    }
    Raster* raster = gdi_target(*dc);
    if (raster != nullptr && brush != nullptr && pen != nullptr) {
        draw_rectangle(raster, left, top, right, bottom, *brush, *pen);
    }
    if (dc->window != 0) {
        host_drawn(dc->window,
                   DrawOp{DrawOp::Rect, left, top, right, bottom,
                          brush != nullptr ? brush->colour : 0, pen != nullptr ? pen->colour : 0});
    }
    return TRUE;
}
