// SPDX-License-Identifier: GPL-3.0-or-later
// The model's rasters and pictures as Qt images.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/view.h"
#include "platform/win16.h"

// Wraps the raster's pixels without copying: valid while the raster is unchanged.
QImage raster_image(const Raster& raster);
// A copy with its transparency.
QImage picture_image(const Picture& picture);
// Paints the canvas of window over area of painter's device (the client area at 0, 0); what
// the canvas does not cover shows the window's background.
void paint_canvas(QPainter& painter, HWND window, const QRect& area);
