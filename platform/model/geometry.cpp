// SPDX-License-Identifier: GPL-3.0-or-later
// Window geometry: rectangles, coordinate conversion, MoveWindow and the system metrics.
#include "platform/model/geometry.h"

#include "platform/host.h"
#include "platform/model/message.h"
#include "platform/model/paint.h"

namespace {

// Works out where windows lie on the screen and how large their client areas are, and applies
// moves and size changes. A top-level window or dialog stores its rectangle in screen coordinates,
// borders included; any other window stores it relative to its parent's client area, so its screen
// position comes from a walk up the parents. A change writes the rectangle first and refits the
// canvas, and only then does MoveWindow tell the host and the window. Sums are made as int and cut
// back to 16 bits, so one past 32767 wraps round to a negative coordinate.
int16_t narrow(int value) {
    return static_cast<int16_t>(value);
}

// This also tells which coordinates rect is in: screen for these two kinds, the parent's client
// area for the others.
bool has_canvas_to_size(const Window& window) {
    return window.kind == WindowKind::TopLevel || window.kind == WindowKind::Dialog;
}

} // namespace

POINT client_origin(const Window& window) {
    if (has_canvas_to_size(window)) {
        return POINT{narrow(window.rect.left + window.insets.left),
                     narrow(window.rect.top + window.insets.top)};
    }
    // A control at (10, 20) in a dialog whose client area starts at (104, 123) gives (114, 143).
    // The recursion ends at a top-level window or dialog, or where no parent is found.
    POINT origin{window.rect.left, window.rect.top};
    if (const Window* parent = find_window(window.parent)) {
        const POINT base = client_origin(*parent);
        origin.x = narrow(origin.x + base.x);
        origin.y = narrow(origin.y + base.y);
    }
    return origin;
}

RECT screen_rect(const Window& window) {
    if (has_canvas_to_size(window)) {
        return window.rect;
    }
    // The stored right and bottom are relative to the parent here, so only their distance from
    // left and top is used.
    const POINT origin = client_origin(window);
    return RECT{origin.x, origin.y, narrow(origin.x + window.rect.right - window.rect.left),
                narrow(origin.y + window.rect.bottom - window.rect.top)};
}

RECT top_level_insets(DWORD style, bool has_menu) {
    const HostMetrics metrics = host_metrics();
    int16_t border = 0;
    // The widest frame is tested first. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned
    // window without WS_THICKFRAME gets the dialog frame.
    if ((style & WS_THICKFRAME) != 0) {
        border = metrics.frame;
    } else if ((style & WS_DLGFRAME) != 0) {
        border = metrics.dialog_frame;
    } else if ((style & WS_BORDER) != 0) {
        border = 1;
    }
    int16_t top = border;
    // WS_CAPTION is two bits, and both must be set: a test for non-zero would take a plain
    // WS_BORDER for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        top = narrow(top + metrics.caption);
    }
    if (has_menu) {
        top = narrow(top + metrics.menu);
    }
    return RECT{border, top, border, border};
}

RECT dialog_insets(DWORD style) {
    const HostMetrics metrics = host_metrics();
    const int16_t frame = metrics.dialog_frame;
    const int16_t caption = (style & WS_CAPTION) == WS_CAPTION ? metrics.caption : 0;
    return RECT{frame, narrow(frame + caption), frame, frame};
}

// Sends no message; that is left to the caller. With left 100, insets of 4 and a width of 200,
// right becomes 308.
bool set_client_size(Window& window, int16_t width, int16_t height) {
    // Compared before the rectangle is overwritten, since the client size is derived from it.
    const bool changed = client_width(window) != width || client_height(window) != height;
    window.rect.right = narrow(window.rect.left + window.insets.left + width + window.insets.right);
    window.rect.bottom =
        narrow(window.rect.top + window.insets.top + height + window.insets.bottom);
    fit_canvas(window);
    return changed;
}

// An unknown window gives an empty rectangle, so the caller never reads stale values.
void GetWindowRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    const Window* window = find_window(hwnd);
    *rect = window == nullptr ? RECT{} : screen_rect(*window);
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    const Window* window = find_window(hwnd);
    *rect = window == nullptr ? RECT{} : RECT{0, 0, client_width(*window), client_height(*window)};
}

// The point is converted in place, and stays as it was when the window is unknown.
void ClientToScreen(HWND hwnd, POINT* point) {
    const Window* window = find_window(hwnd);
    if (window == nullptr || point == nullptr) {
        return;
    }
    const POINT origin = client_origin(*window);
    point->x = narrow(point->x + origin.x);
    point->y = narrow(point->y + origin.y);
}

// Top-level windows and dialogs take screen coordinates, controls their parent's client
// coordinates. WM_MOVE and WM_SIZE follow as the window's position and size changed.
void MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t w, int16_t h, BOOL repaint) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    const RECT old = window->rect;
    const int16_t old_width = client_width(*window);
    const int16_t old_height = client_height(*window);
    window->rect = RECT{x, y, narrow(x + w), narrow(y + h)};
    if (has_canvas_to_size(*window)) {
        fit_canvas(*window);
    }
    const bool moved = old.left != x || old.top != y;
    const int16_t width = client_width(*window);
    const int16_t height = client_height(*window);
    const bool sized = width != old_width || height != old_height;
    // A call that changes nothing ends here, so a program that repeats the same MoveWindow while
    // handling WM_SIZE does not go round for ever.
    if (!moved && !sized) {
        return;
    }
    host_changed(hwnd, Change::Geometry);
    if (repaint) {
        invalidate_window(*window, nullptr, true);
    }
    if (moved) {
        // WM_MOVE carries the corner of the client area, not that of the window rectangle.
        const POINT origin = client_origin(*window);
        deliver(hwnd,
                Message{WM_MOVE, 0,
                        MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y))});
    }
    // The program may have destroyed the window during WM_MOVE, so only the handle and the saved
    // sizes are used from here on.
    if (sized) {
        deliver(hwnd, Message{WM_SIZE, 0,
                              MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height))});
    }
}

void OffsetRect(RECT* rect, int16_t dx, int16_t dy) {
    if (rect == nullptr) {
        return;
    }
    rect->left = narrow(rect->left + dx);
    rect->right = narrow(rect->right + dx);
    rect->top = narrow(rect->top + dy);
    rect->bottom = narrow(rect->bottom + dy);
}

int16_t GetSystemMetrics(int index) {
    const HostMetrics metrics = host_metrics();
    switch (index) {
    case SM_CXSCREEN:
        return metrics.screen_width;
    case SM_CYSCREEN:
        return metrics.screen_height;
    case SM_CYCAPTION:
        return metrics.caption;
    // The same width that top_level_insets gives a WS_BORDER window.
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return metrics.dialog_frame;
    case SM_CYMENU:
        return metrics.menu;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return metrics.frame;
    default:
        return 0;
    }
}
