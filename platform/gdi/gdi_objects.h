// SPDX-License-Identifier: GPL-3.0-or-later
// The table behind every GDI handle: device contexts, brushes, pens, bitmaps and icons share
// one handle space, 0x4000 to 0x7FFF, so a handle of the wrong kind is recognised and refused.
// The stock objects that a fresh device context holds (white brush, black pen, the 1 x 1
// default bitmap) are never deleted.
#pragma once

#include <variant>

#include "platform/view.h"
#include "platform/win16.h"

struct GdiBrush {
    COLORREF colour = 0;
};

struct GdiPen {
    int style = PS_SOLID;
    int16_t width = 0; // 0 draws one pixel wide, like 1
    COLORREF colour = 0;
};

struct GdiBitmap {
    Raster raster;
    int bits_per_pixel = 0; // what the picture was made from; the raster is always RGB
};

struct GdiIcon {
    Picture picture;
};

struct GdiDeviceContext {
    HWND window = 0; // 0 for a memory device context
    HBRUSH brush = 0;
    HPEN pen = 0;
    HBITMAP bitmap = 0; // memory device contexts only
    COLORREF background = RGB(255, 255, 255);
    int background_mode = OPAQUE;
    int stretch_mode = 1; // BLACKONWHITE
};

using GdiPayload = std::variant<GdiBrush, GdiPen, GdiBitmap, GdiIcon, GdiDeviceContext>;

struct GdiObject {
    GdiPayload payload;
    bool stock = false;
    int selections = 0; // device contexts that hold this object
};

struct GdiStock {
    HBRUSH white_brush;
    HPEN black_pen;
    HBITMAP default_bitmap;
};
const GdiStock& gdi_stock();

// A new object, or 0 when the handle space is exhausted.
HANDLE gdi_add(GdiPayload payload);
void gdi_remove(HANDLE handle);
// Removes every object but the stock ones. Returns how many were device contexts, brushes,
// pens or bitmaps: icons come from the resources and stay loaded for a whole run.
int gdi_clear();
GdiObject* gdi_object(HANDLE handle);

// The payload of that kind, or nullptr for a stale handle or one of another kind.
template <class T> T* gdi_find(HANDLE handle) {
    GdiObject* object = gdi_object(handle);
    return object == nullptr ? nullptr : std::get_if<T>(&object->payload);
}

// The raster a device context draws into: the window's canvas or the selected bitmap;
// nullptr when there is none, it must not change (the stock default bitmap) or it holds no
// pixels (they are not kept).
Raster* gdi_target(const GdiDeviceContext& dc);
// The raster a device context's pixels are read from; nullptr likewise.
const Raster* gdi_source(const GdiDeviceContext& dc);
// False for a window's context whose window is gone, and a memory context without a bitmap.
bool gdi_has_surface(const GdiDeviceContext& dc);

// The raster pixel (0xFFRRGGBB) of a colour (0x00BBGGRR).
uint32_t gdi_pixel(COLORREF colour);
