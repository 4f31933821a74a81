// SPDX-License-Identifier: GPL-3.0-or-later
// Device contexts: one for each GetDC (released by ReleaseDC) and for each
// CreateCompatibleDC (deleted by DeleteDC). Each starts with the stock white brush, black pen
// and, for a memory context, the 1 x 1 default bitmap.
#include "platform/canvas.h"
#include "platform/gdi/gdi_objects.h"

namespace {

HDC add_device_context(HWND window) {
    const GdiStock& stock = gdi_stock();
    GdiDeviceContext dc;
    dc.window = window;
    dc.brush = stock.white_brush;
    dc.pen = stock.black_pen;
    dc.bitmap = window == 0 ? stock.default_bitmap : 0;
    const HDC handle = gdi_add(dc);
    if (handle != 0) {
        for (HGDIOBJ held : {dc.brush, dc.pen, dc.bitmap}) {
            if (GdiObject* object = gdi_object(held)) {
                ++object->selections;
            }
        }
    }
    return handle;
}

// Lets go of what the context holds, so those objects may be deleted, then removes it.
void remove_device_context(HDC handle, const GdiDeviceContext& dc) {
    for (HGDIOBJ held : {dc.brush, dc.pen, dc.bitmap}) {
        if (GdiObject* object = gdi_object(held)) {
            --object->selections;
        }
    }
    gdi_remove(handle);
}

} // namespace

HDC GetDC(HWND hwnd) {
    if (hwnd == 0 || window_canvas(hwnd) == nullptr) {
        return 0;
    }
    return add_device_context(hwnd);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    if (dc == nullptr || dc->window == 0 || dc->window != hwnd) {
        return 0;
    }
    remove_device_context(hdc, *dc);
    return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != 0 && gdi_find<GdiDeviceContext>(hdc) == nullptr) {
        return 0;
    }
    return add_device_context(0);
}

BOOL DeleteDC(HDC hdc) {
    GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    if (dc == nullptr || dc->window != 0) {
        return FALSE; // a window's context goes back through ReleaseDC
    }
    remove_device_context(hdc, *dc);
    return TRUE;
}

// 0xFFFFFFFF (no colour) for a bad handle.
COLORREF GetBkColor(HDC hdc) {
    const GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    return dc == nullptr ? 0xFFFFFFFFu : dc->background;
}

int SetBkMode(HDC hdc, int mode) {
    GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    const int previous = dc->background_mode;
    dc->background_mode = mode;
    return previous;
}

// BLACKONWHITE (1) to HALFTONE (4); every mode copies colour pixels by nearest neighbour.
int SetStretchBltMode(HDC hdc, int mode) {
    GdiDeviceContext* dc = gdi_find<GdiDeviceContext>(hdc);
    if (dc == nullptr || mode < 1 || mode > 4) {
        return 0;
    }
    const int previous = dc->stretch_mode;
    dc->stretch_mode = mode;
    return previous;
}
