// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps and icons from the embedded resources. Each LoadBitmap makes a new bitmap, which
// the caller deletes; an icon is loaded once per name and then shared, as icons are never
// destroyed.
#include <map>
#include <string>

#include "platform/canvas.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/bitmaps.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resource.h"

HBITMAP bitmap_from_raster(Raster raster, int bits_per_pixel) {
    if (raster.width < 0 || raster.height < 0 ||
        raster.pixels.size() != static_cast<size_t>(raster.width) * raster.height) {
        return 0;
    }
    return gdi_add(GdiBitmap{std::move(raster), bits_per_pixel});
}

const Raster* bitmap_raster(HBITMAP bitmap) {
    const GdiBitmap* found = gdi_find<GdiBitmap>(bitmap);
    return found == nullptr ? nullptr : &found->raster;
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
    if (name == nullptr) {
        return 0;
    }
    Raster raster;
    int bits = 0;
    if (!decode_bmp_with_depth(resource_bitmap(name), &raster, &bits, pixels_kept())) {
        return 0;
    }
    if (!pixels_kept()) {
        return gdi_add(GdiBitmap{std::move(raster), bits}); // its size, for GetObject
    }
    return bitmap_from_raster(std::move(raster), bits);
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    static std::map<std::string, HICON> loaded;
    if (name == nullptr) {
        return 0;
    }
    auto found = loaded.find(name);
    if (found != loaded.end() && gdi_find<GdiIcon>(found->second) != nullptr) {
        return found->second;
    }
    Picture picture;
    if (!decode_ico(resource_icon(name), &picture)) {
        return 0;
    }
    const HICON icon = gdi_add(GdiIcon{std::move(picture)});
    if (icon != 0) {
        loaded[name] = icon;
    }
    return icon;
}

const Picture* icon_picture(HICON icon) {
    const GdiIcon* found = gdi_find<GdiIcon>(icon);
    return found == nullptr ? nullptr : &found->picture;
}
