// SPDX-License-Identifier: GPL-3.0-or-later
// Invalidation, BeginPaint / EndPaint and the canvases of windows and dialogs.
#include "platform/model/paint.h"

#include <algorithm>
#include <array>

#include "platform/canvas.h"

namespace {

// Keeps track of what has to be redrawn in top-level windows and dialogs, and of the pixels they
// draw into; controls are passed over. invalidate_window grows one bounding rectangle per window
// and sets needs_paint. take_window_to_paint or UpdateWindow clears that flag when the WM_PAINT is
// handed out, but the rectangle and the erase request stay until BeginPaint uses them up.
// fit_canvas has to run when the client size changes, since drawing is bounded by the canvas size.
bool has_canvas_to_paint(const Window& window) {
    return window.kind == WindowKind::TopLevel || window.kind == WindowKind::Dialog;
}

// Right and bottom edges are exclusive, so equal edges hold no pixel. RECT{} is empty by this
// test, which lets it stand for "nothing invalid".
bool is_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// A rectangle wholly outside comes out with crossed edges: left 120, right 150 in a width of 100
// gives 120 to 100, which is_empty reports as empty.
RECT clip(const RECT& r, int16_t width, int16_t height) {
    return RECT{std::max<int16_t>(r.left, 0), std::max<int16_t>(r.top, 0),
                std::min<int16_t>(r.right, width), std::min<int16_t>(r.bottom, height)};
}

// The bounding box of both, gaps included: (10,10,20,20) and (50,50,60,60) give (10,10,60,60). An
// empty side is dropped first, or RECT{} would pull the box to the origin.
RECT unite(const RECT& a, const RECT& b) {
    if (is_empty(a)) {
        return b;
    }
    if (is_empty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

void fill(Raster& canvas, const RECT& area, uint32_t pixel) {
    if (canvas.pixels.size() != static_cast<std::size_t>(canvas.width) * canvas.height) {
        return; // pixels are not kept
    }
    const RECT r = clip(area, canvas.width, canvas.height);
    for (int y = r.top; y < r.bottom; ++y) {
        auto row = canvas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width;
        std::fill(row + r.left, row + r.right, pixel);
    }
}

// The system colours that a class background of COLOR_xxx + 1 stands for.
constexpr std::array<COLORREF, 21> SYSTEM_COLOURS = {
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
    RGB(255, 255, 232), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255),
};

} // namespace

// Red sits in the low byte of a COLORREF but in bits 16 to 23 of a raster pixel, so red and blue
// trade places and the top byte is set to full: RGB(0, 0, 128) is 0x00800000 and becomes
// 0xFF000080.
uint32_t canvas_pixel(COLORREF colour) {
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

void fit_canvas(Window& window) {
    // Borders wider than the window make the client size negative; without the floor of 0 the
    // pixel count below would turn into a huge unsigned number.
    const int16_t width = std::max<int16_t>(client_width(window), 0);
    const int16_t height = std::max<int16_t>(client_height(window), 0);
    Raster& old = window.canvas;
    // The size is still recorded when no pixels are kept, so callers can read the canvas
    // dimensions.
    if (!pixels_kept()) {
        old.width = width;
        old.height = height;
        old.pixels.clear();
        return;
    }
    if (old.width == width && old.height == height &&
        old.pixels.size() == static_cast<std::size_t>(width) * height) {
        return;
    }
    Raster fresh;
    fresh.width = width;
    fresh.height = height;
    fresh.pixels.assign(static_cast<std::size_t>(width) * height,
                        canvas_pixel(window_background(window.handle)));
    const int16_t keep_width = std::min(width, old.width);
    const int16_t keep_height = std::min(height, old.height);
    for (int y = 0; y < keep_height; ++y) {
        auto from = old.pixels.begin() + static_cast<std::ptrdiff_t>(y) * old.width;
        std::copy(from, from + keep_width,
                  fresh.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    window.canvas = std::move(fresh);
}

void invalidate_window(Window& window, const RECT* rect, bool erase) {
    if (!has_canvas_to_paint(window)) {
        return;
    }
    const RECT whole{0, 0, client_width(window), client_height(window)};
    const RECT area = clip(rect == nullptr ? whole : *rect, whole.right, whole.bottom);
    if (is_empty(area)) {
        return;
    }
    window.invalid = unite(window.invalid, area);
    window.needs_paint = true;
    // An erase request sticks until BeginPaint: one call that asks for it makes the whole united
    // rectangle be erased, even if later calls do not ask.
    window.needs_erase = window.needs_erase || erase;
}

// Goes through the windows in creation order. A hidden window keeps its request and is handed out
// once it is visible.
HWND take_window_to_paint() {
    for (HWND hwnd : all_windows()) {
        Window* window = find_window(hwnd);
        if (window->needs_paint && window->visible && has_canvas_to_paint(*window)) {
            window->needs_paint = false;
            return hwnd;
        }
    }
    return 0;
}

// With handle 0 the same rectangle is applied to every window, each clipping it to its own client
// area.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == 0) {
        for (HWND each : all_windows()) {
            invalidate_window(*find_window(each), rect, erase != FALSE);
        }
        return;
    }
    if (Window* window = find_window(hwnd)) {
        invalidate_window(*window, rect, erase != FALSE);
    }
}

void UpdateWindow(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window != nullptr && window->needs_paint && window->visible) {
        // Cleared before the send, so that a new invalidation made by the procedure after its
        // BeginPaint is not wiped out on return.
        window->needs_paint = false;
        SendMessage(hwnd, WM_PAINT, 0, 0);
    }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    PAINTSTRUCT result{};
    Window* window = find_window(hwnd);
    if (window != nullptr && has_canvas_to_paint(*window)) {
        const RECT whole{0, 0, client_width(*window), client_height(*window)};
        // With nothing invalid, as when the program calls this outside a WM_PAINT, the whole
        // client area is reported.
        result.rcPaint = is_empty(window->invalid) ? whole : window->invalid;
        if (window->needs_erase) {
            fill(window->canvas, result.rcPaint, canvas_pixel(window_background(hwnd)));
        }
        window->needs_paint = false;
        window->needs_erase = false;
        window->invalid = RECT{};
        result.fErase = FALSE; // the background is already erased
        result.hdc = GetDC(hwnd);
    }
    // For an unknown window or a control the structure is all zero and the result is 0, so
    // EndPaint has no DC to release.
    if (ps != nullptr) {
        *ps = result;
    }
    return result.hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps != nullptr && ps->hdc != 0) {
        ReleaseDC(hwnd, ps->hdc);
    }
}

Raster* window_canvas(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr && has_canvas_to_paint(*window) ? &window->canvas : nullptr;
}

// A class background of 1 to 31 is a system colour (COLOR_xxx + 1); dialogs are white, and
// so is any other background, whose brush colour belongs to GDI.
COLORREF window_background(HWND hwnd) {
    const Window* window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::TopLevel) {
        return RGB(255, 255, 255);
    }
    const HBRUSH background = window->class_background;
    // A background of 2 reads entry 1, RGB(128, 128, 128). Values 22 to 31 pass this range test
    // but lie past the 21 entries, so they come out white.
    if (background >= 1 && background <= 31) {
        const std::size_t index = static_cast<std::size_t>(background - 1);
        return index < SYSTEM_COLOURS.size() ? SYSTEM_COLOURS[index] : RGB(255, 255, 255);
    }
    return RGB(255, 255, 255);
}
