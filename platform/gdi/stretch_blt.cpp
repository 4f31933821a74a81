// SPDX-License-Identifier: GPL-3.0-or-later
// StretchBlt: copies a rectangle of the source context's pixels onto a rectangle of the
// destination, scaled by nearest neighbour: destination column x takes source column
// sx + x * sw / w (rows likewise). Destination pixels outside the raster, and those whose
// source pixel lies outside the source raster, are left alone. Mirroring (negative extents)
// is not offered. Every call on a window's context is reported to the host.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/host.h"

namespace {

struct Extent {
    int16_t x, y, w, h;
};

// The source column (or row) for destination offset i of a destination extent of length n
// showing a source extent of length m starting at s.
int64_t nearest(int64_t s, int64_t i, int64_t m, int64_t n) {
    return s + i * m / n;
}

void copy_scaled(const Raster& source, Extent from, Raster* dest, Extent to) {
    const int top = std::max<int>(to.y, 0);
    const int bottom = std::min<int>(to.y + to.h, dest->height);
    const int left = std::max<int>(to.x, 0);
    const int right = std::min<int>(to.x + to.w, dest->width);
    for (int y = top; y < bottom; ++y) {
        const int64_t sy = nearest(from.y, y - to.y, from.h, to.h);
        if (sy < 0 || sy >= source.height) {
            continue;
        }
        const uint32_t* source_row = source.pixels.data() + sy * source.width;
        uint32_t* dest_row = dest->pixels.data() + static_cast<size_t>(y) * dest->width;
        for (int x = left; x < right; ++x) {
            const int64_t sx = nearest(from.x, x - to.x, from.w, to.w);
            if (sx >= 0 && sx < source.width) {
                dest_row[x] = source_row[sx] | 0xFF000000u;
            }
        }
    }
}

BOOL stretch(const GdiDeviceContext& dest_dc, Extent to, HDC source, Extent from, DWORD rop) {
    const GdiDeviceContext* source_dc = gdi_find<GdiDeviceContext>(source);
    if (source_dc == nullptr || rop != SRCCOPY || to.w < 0 || to.h < 0) {
        return FALSE;
    }
    if (to.w == 0 || to.h == 0) {
        return TRUE; // nothing to cover
    }
    if (!gdi_has_surface(*source_dc) || from.w <= 0 || from.h <= 0) {
        return FALSE;
    }
    const Raster* source_raster = gdi_source(*source_dc);
    Raster* dest_raster = gdi_target(dest_dc);
    if (source_raster == nullptr || dest_raster == nullptr) {
        return TRUE; // no pixels kept, or the stock default bitmap, which takes nothing
    }
    if (dest_raster == source_raster) {
        const Raster snapshot = *source_raster; // the areas may overlap
        copy_scaled(snapshot, from, dest_raster, to);
    } else {
        copy_scaled(*source_raster, from, dest_raster, to);
    }
    return TRUE;
}

} // namespace

BOOL StretchBlt(HDC dest, int16_t x, int16_t y, int16_t w, int16_t h, HDC source, int16_t sx,
                int16_t sy, int16_t sw, int16_t sh, DWORD rop) {
    const GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(dest);
    if (dc == nullptr || (dc->window != 0 && !gdi_has_surface(*dc))) {
        return FALSE; // no context, or its window is gone
    }
    const BOOL done = stretch(*dc, Extent{x, y, w, h}, source, Extent{sx, sy, sw, sh}, rop);
    if (dc->window != 0) {
        host_drawn(dc->window, DrawOp{DrawOp::Blt, x, y, w, h, 0, 0});
    }
    return done;
}
