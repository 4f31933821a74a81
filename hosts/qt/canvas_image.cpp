// SPDX-License-Identifier: GPL-3.0-or-later
// The model's rasters and pictures as Qt images.
#include "hosts/qt/canvas_image.h"

#include "platform/canvas.h"

// The image borrows the raster's pixels without copying them, so the raster must outlive it and
// keep its buffer in place.
QImage raster_image(const Raster& raster) {
    // Widening the width before multiplying keeps the product from overflowing int.
    if (raster.width <= 0 || raster.height <= 0 ||
        raster.pixels.size() < static_cast<std::size_t>(raster.width) * raster.height) {
        return QImage();
    }
    return QImage(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width, raster.height,
                  raster.width * 4, QImage::Format_RGB32);
}

QImage picture_image(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height) {
        return QImage();
    }
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                      picture.height, picture.width * 4, QImage::Format_ARGB32);
    // The deep copy lets the returned image outlive the picture, unlike what raster_image returns.
    return view.copy();
}

void paint_canvas(QPainter& painter, HWND window, const QRect& area) {
    const COLORREF background = window_background(window);
    painter.fillRect(area,
                     QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    if (const Raster* canvas = view_canvas(window)) {
        const QImage image = raster_image(*canvas);
        if (!image.isNull()) {
            // One rectangle serves as source and destination, so canvas pixels land unscaled at
            // their own coordinates. With a 640-pixel-wide canvas, an area 100 wide starting at x
            // 600 draws 40 columns and leaves background in the rest.
            const QRect source = area.intersected(image.rect());
            painter.drawImage(source.topLeft(), image, source);
        }
    }
}
