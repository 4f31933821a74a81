// SPDX-License-Identifier: GPL-3.0-or-later
// The table behind every GDI handle: device contexts, brushes, pens, bitmaps and icons.
#include "platform/gdi/gdi_objects.h"

#include <map>

#include "platform/canvas.h"
#include "platform/kernel/handle_space.h"

namespace {

// Owns every object. Map entries do not move, so a pointer from gdi_object stays good while other
// objects come and go, until its own entry is erased.
struct GdiTable {
    std::map<HANDLE, GdiObject> objects;
    HandleSpace handles{0x4000, 0x7FFF};
    GdiStock stock{};

    // Stock objects go in through the member add, not gdi_add, which would call gdi_table() again
    // while its static instance is still being built.
    GdiTable() {
        stock.white_brush = add_stock(GdiBrush{RGB(255, 255, 255)});
        stock.black_pen = add_stock(GdiPen{PS_SOLID, 0, RGB(0, 0, 0)});
        GdiBitmap one_pixel;
        one_pixel.raster.width = 1;
        one_pixel.raster.height = 1;
        one_pixel.raster.pixels.assign(1, 0xFF000000u);
        one_pixel.bits_per_pixel = 1;
        stock.default_bitmap = add_stock(std::move(one_pixel));
    }

    HANDLE add(GdiPayload payload, bool is_stock) {
        // The callback reports a candidate as taken while an object still has that handle.
        const HANDLE handle = handles.take([&](uint16_t c) { return objects.count(c) != 0; });
        if (handle != 0) {
            objects.emplace(handle, GdiObject{std::move(payload), is_stock, 0});
        }
        return handle;
    }

    HANDLE add_stock(GdiPayload payload) { return add(std::move(payload), true); }
};

// A raster whose pixel count does not match its size is never drawn into or read.
Raster* usable(Raster* raster) {
    // A 10 x 10 raster without kept pixels fails here, as 0 < 100. Negative sides are refused
    // before the cast to size_t would make them huge.
    if (raster == nullptr || raster->width < 0 || raster->height < 0 ||
        raster->pixels.size() < static_cast<size_t>(raster->width) * raster->height) {
        return nullptr;
    }
    return raster;
}

GdiTable& gdi_table() {
    static GdiTable instance;
    return instance;
}

} // namespace

const GdiStock& gdi_stock() {
    return gdi_table().stock;
}

HANDLE gdi_add(GdiPayload payload) {
    return gdi_table().add(std::move(payload), false);
}

// Selections are not checked here: callers must refuse held objects or drop the counts first.
// Pointers to the payload dangle afterwards.
void gdi_remove(HANDLE handle) {
    GdiObject* object = gdi_object(handle);
    if (object != nullptr && !object->stock) {
        gdi_table().objects.erase(handle);
    }
}

int gdi_clear() {
    int left = 0;
    auto& objects = gdi_table().objects;
    for (auto it = objects.begin(); it != objects.end();) {
        GdiObject& object = it->second;
        if (object.stock) {
            // Every context that could hold a stock object is erased in this same pass, so none
            // remains to count.
            object.selections = 0;
            ++it;
            continue;
        }
        if (!std::holds_alternative<GdiIcon>(object.payload))
            ++left;
        it = objects.erase(it);
    }
    return left;
}

GdiObject* gdi_object(HANDLE handle) {
    auto found = gdi_table().objects.find(handle);
    return found == gdi_table().objects.end() ? nullptr : &found->second;
}

Raster* gdi_target(const GdiDeviceContext& dc) {
    if (dc.window != 0) {
        return usable(window_canvas(dc.window));
    }
    // Memory contexts share this bitmap, so drawing through one would show in the others.
    if (dc.bitmap == gdi_stock().default_bitmap) {
        return nullptr;
    }
    GdiBitmap* bitmap = gdi_find<GdiBitmap>(dc.bitmap);
    return bitmap == nullptr ? nullptr : usable(&bitmap->raster);
}

// Unlike gdi_target, this lets the stock default bitmap through, since reading leaves it
// unchanged.
const Raster* gdi_source(const GdiDeviceContext& dc) {
    if (dc.window != 0) {
        return usable(window_canvas(dc.window));
    }
    GdiBitmap* bitmap = gdi_find<GdiBitmap>(dc.bitmap);
    return bitmap == nullptr ? nullptr : usable(&bitmap->raster);
}

// Asks only whether the surface exists, not whether it has pixels, so StretchBlt can fail for a
// lost window yet succeed when pixels are not kept.
bool gdi_has_surface(const GdiDeviceContext& dc) {
    if (dc.window != 0)
        return window_canvas(dc.window) != nullptr;
    return gdi_find<GdiBitmap>(dc.bitmap) != nullptr;
}

// Red and blue trade places: 0x00112233 becomes 0xFF332211.
uint32_t gdi_pixel(COLORREF colour) {
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}
