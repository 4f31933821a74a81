// SPDX-License-Identifier: GPL-3.0-or-later
// Screen and window metrics, and dialog base units. The window manager's frame and caption
// lie outside the model's window rectangles (so they count 0 here): a window's rectangle is
// its Qt geometry, the main window's menu bar included.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "hosts/qt/dialog_fonts.h"
#include "hosts/qt/top_level_peers.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "platform/resource.h"

namespace {

int16_t clamp16(int value) {
    return static_cast<int16_t>(std::clamp(value, 0, 32767));
}

QRect screen_area() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect(0, 0, 640, 480) : screen->availableGeometry();
}

// The size of the logo, which the main window shows fitted into its client area.
QSize logo_size() {
    static const QSize size = [] {
        Raster logo;
        if (decode_bmp(resource_bitmap("LOGO"), &logo) && logo.width > 0 && logo.height > 0) {
            return QSize(logo.width, logo.height);
        }
        return QSize(320, 240);
    }();
    return size;
}

// A new main window shows the logo at the largest whole scale that leaves room around it,
// centred on the screen.
RECT default_window(int menu) {
    const QRect area = screen_area();
    const QSize logo = logo_size();
    int scale = 1;
    while (logo.width() * (scale + 1) <= area.width() * 6 / 10 &&
           logo.height() * (scale + 1) + menu <= area.height() * 6 / 10) {
        ++scale;
    }
    const int width = logo.width() * scale;
    const int height = logo.height() * scale + menu;
    const int left = area.left() + std::max(0, (area.width() - width) / 2);
    const int top = area.top() + std::max(0, (area.height() - height) / 2);
    return RECT{clamp16(left), clamp16(top), clamp16(left + width), clamp16(top + height)};
}

} // namespace

HostMetrics host_metrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen == nullptr ? QRect(0, 0, 640, 480) : screen->geometry();
    const int menu = menu_bar_height();
    return HostMetrics{clamp16(whole.width()), clamp16(whole.height()), 0, 0, 0,
                       clamp16(menu),          default_window(menu)};
}

DialogBaseUnits host_dialog_base_units(const char* face, int16_t points) {
    return dialog_font(face, points).units;
}
