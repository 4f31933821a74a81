// SPDX-License-Identifier: GPL-3.0-or-later
// Brushes and pens, selecting objects into device contexts, deleting them, describing them.
// An object stays while a device context holds it: deleting it then is refused, so no context
// is ever left pointing at a freed object.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_objects.h"

namespace {

// Colours carry no palette flags here: only the red, green and blue bytes count.
COLORREF plain_colour(COLORREF colour) {
    return colour & 0x00FFFFFFu;
}

// Puts object into slot (the context's brush, pen or bitmap) and gives back what it held.
HGDIOBJ swap_selection(HGDIOBJ* slot, HGDIOBJ object) {
    const HGDIOBJ previous = *slot;
    if (previous != object) {
        if (GdiObject* old = gdi_object(previous)) {
            --old->selections;
        }
        ++gdi_object(object)->selections;
        *slot = object;
    }
    return previous;
}

// Bytes per row of the device-dependent layout: rows padded to whole 16-bit words.
int16_t bitmap_width_bytes(const GdiBitmap& bitmap) {
    const int32_t bits = static_cast<int32_t>(bitmap.raster.width) * bitmap.bits_per_pixel;
    return static_cast<int16_t>(std::min<int32_t>((bits + 15) / 16 * 2, INT16_MAX));
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF colour) {
    return gdi_add(GdiBrush{plain_colour(colour)});
}

// Every style draws solid lines; width 0 and 1 are one pixel.
HPEN CreatePen(int style, int width, COLORREF colour) {
    if (width < 0) {
        width = 0;
    }
    const auto clamped = static_cast<int16_t>(std::min(width, 0x7FFF));
    return gdi_add(GdiPen{style, clamped, plain_colour(colour)});
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    GdiObject* target = gdi_object(object);
    if (dc == nullptr || target == nullptr) {
        return 0;
    }
    if (std::holds_alternative<GdiBrush>(target->payload)) {
        return swap_selection(&dc->brush, object);
    }
    if (std::holds_alternative<GdiPen>(target->payload)) {
        return swap_selection(&dc->pen, object);
    }
    if (std::holds_alternative<GdiBitmap>(target->payload)) {
        // A bitmap goes into memory contexts only, and into one at a time (the shared
        // default bitmap aside).
        if (dc->window != 0) {
            return 0;
        }
        const bool held_elsewhere =
            !target->stock && target->selections > 0 && dc->bitmap != object;
        if (held_elsewhere) {
            return 0;
        }
        return swap_selection(&dc->bitmap, object);
    }
    return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* target = gdi_object(object);
    if (target == nullptr || target->stock || target->selections > 0) {
        return FALSE;
    }
    const bool deletable = std::holds_alternative<GdiBrush>(target->payload) ||
                           std::holds_alternative<GdiPen>(target->payload) ||
                           std::holds_alternative<GdiBitmap>(target->payload);
    if (!deletable) {
        return FALSE; // device contexts and icons have calls of their own
    }
    gdi_remove(object);
    return TRUE;
}

// Describes a bitmap as a BITMAP; at most size bytes of it are copied. Without a buffer the
// size needed is returned. Other objects give 0.
int GetObject(HGDIOBJ object, int size, void* out) {
    const GdiBitmap* bitmap = gdi_find<GdiBitmap>(object);
    if (bitmap == nullptr) {
        return 0;
    }
    if (out == nullptr) {
        return static_cast<int>(sizeof(BITMAP));
    }
    if (size <= 0) {
        return 0;
    }
    BITMAP description{};
    description.bmType = 0;
    description.bmWidth = bitmap->raster.width;
    description.bmHeight = bitmap->raster.height;
    description.bmWidthBytes = bitmap_width_bytes(*bitmap);
    description.bmPlanes = 1;
    description.bmBitsPixel = static_cast<BYTE>(bitmap->bits_per_pixel);
    description.bmBits = nullptr;
    const size_t copied = std::min(static_cast<size_t>(size), sizeof(BITMAP));
    std::memcpy(out, &description, copied);
    return static_cast<int>(copied);
}
