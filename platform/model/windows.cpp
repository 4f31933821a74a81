// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, showing, enabling and destroying windows.
#include "platform/host.h"
#include "platform/model/classes.h"
#include "platform/model/controls.h"
#include "platform/model/geometry.h"
#include "platform/model/message.h"
#include "platform/model/message_queue.h"
#include "platform/model/paint.h"

namespace {

// A control made by CreateWindow inside a window; the menu parameter is its id.
HWND create_child_control(WindowKind kind, LPCSTR text, DWORD style, int16_t x, int16_t y,
                          int16_t w, int16_t h, HWND parent, HMENU id, HINSTANCE instance) {
    // The sums are done as int and cut back to 16 bits; x 10 and w 50 give the edges 10 and 60,
    // the right one exclusive.
    const RECT rect{x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h)};
    Window* control =
        create_control(parent, kind, static_cast<int16_t>(id), text, style, rect, instance);
    if (control == nullptr) {
        return 0;
    }
    const HWND hwnd = control->handle;
    host_changed(hwnd, Change::Created);
    return hwnd;
}

} // namespace

// A top-level window of a registered class; CW_USEDEFAULT takes the host's default window
// rectangle for the position (x) or the size (width). The class menu applies when no menu
// is given.
HWND CreateWindow(LPCSTR class_name, LPCSTR text, DWORD style, int16_t x, int16_t y, int16_t w,
                  int16_t h, HWND parent, HMENU menu, HINSTANCE instance, void* /*param*/) {
    // Control names are tried first, so a registered class of the same name is not reached from
    // here.
    const WindowKind control = control_kind(class_name);
    if (control != WindowKind::None) {
        return create_child_control(control, text, style, x, y, w, h, parent, menu, instance);
    }
    const WindowClass* cls = find_class(class_name);
    if (cls == nullptr) {
        return 0;
    }
    Window* window = add_window(WindowKind::TopLevel);
    if (window == nullptr) {
        return 0;
    }
    const HWND hwnd = window->handle;
    window->text = text == nullptr ? "" : text;
    window->style = style;
    // An owner handle that names no window is stored as 0, so a handle that was already stale is
    // not kept.
    window->parent = find_window(parent) == nullptr ? 0 : parent;
    window->enabled = (style & WS_DISABLED) == 0;
    window->class_name = cls->name;
    window->window_procedure = cls->procedure;
    window->class_style = cls->style;
    window->class_background = cls->background;
    window->class_icon = cls->icon;
    if (menu == 0 && !cls->menu_name.empty()) {
        window->menu = resource_menu(cls->menu_name.c_str());
    }
    // Has to follow the menu lookup, as the borders depend on whether there is a menu, and has to
    // precede fit_canvas, which takes the borders off the window size.
    window->insets = top_level_insets(style, window->menu != nullptr);

    const RECT defaults = host_metrics().default_window;
    const int16_t left = x == CW_USEDEFAULT ? defaults.left : x;
    const int16_t top = x == CW_USEDEFAULT ? defaults.top : y;
    // The height follows w, not h: a default width takes the default height too and ignores h.
    // With defaults of (50,60,450,360), a default x, w 200 and h 100, the window becomes
    // (50,60,250,160).
    const int16_t width =
        w == CW_USEDEFAULT ? static_cast<int16_t>(defaults.right - defaults.left) : w;
    const int16_t height =
        w == CW_USEDEFAULT ? static_cast<int16_t>(defaults.bottom - defaults.top) : h;
    window->rect =
        RECT{left, top, static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
    // Done before WM_CREATE, so the procedure already finds a canvas of the right size.
    fit_canvas(*window);
    host_changed(hwnd, Change::Created);

    // A result of -1 refuses the window. It is then destroyed the usual way, so the procedure also
    // gets a WM_DESTROY.
    if (deliver(hwnd, Message{WM_CREATE, 0, 0}) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The procedure may have destroyed its own window during WM_CREATE, which is why the handle is
    // looked up again and the old pointer is not used past the delivery.
    if (find_window(hwnd) == nullptr) {
        return 0;
    }
    // The window is hidden up to here even with WS_VISIBLE in its style; ShowWindow makes the
    // change, asks for the first paint and tells the host.
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

// WM_DESTROY first, while the window still works; then the host hears of it and the window,
// its controls and their queued messages go.
BOOL DestroyWindow(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->destroying) {
        return FALSE;
    }
    // Stops a second round when the procedure calls DestroyWindow again from its WM_DESTROY; that
    // inner call returns FALSE.
    window->destroying = true;
    if (window->kind == WindowKind::TopLevel || window->kind == WindowKind::Dialog) {
        deliver(hwnd, Message{WM_DESTROY, 0, 0});
    }
    // The pointer from above may dangle after the delivery, so from here on only the handle is
    // used.
    if (find_window(hwnd) == nullptr) {
        return TRUE;
    }
    // The window is still in the table at this point, so a host can still query it while handling
    // the notice.
    host_changed(hwnd, Change::Destroyed);
    // Purging after WM_DESTROY also catches messages that the procedure posted while handling it.
    purge_messages(hwnd);
    for (HWND child : find_window(hwnd)->children) {
        purge_messages(child);
    }
    remove_window(hwnd);
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int show) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    const bool was_visible = window->visible;
    // Every value but SW_HIDE shows the window. Only the step from hidden to shown asks for a full
    // repaint with erase; showing a visible window again neither repaints it nor tells the host.
    window->visible = show != SW_HIDE;
    if (window->visible && !was_visible) {
        invalidate_window(*window, nullptr, true);
    }
    if (window->visible != was_visible) {
        host_changed(hwnd, Change::Visible);
    }
    return was_visible ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return find_window(hwnd) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? 0 : window->parent;
}

// Nonzero when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    const bool was_enabled = window->enabled;
    window->enabled = enable != FALSE;
    // The host hears only of a real change, so enabling an enabled window is silent.
    if (window->enabled != was_enabled) {
        host_changed(hwnd, Change::Enabled);
    }
    return was_enabled ? FALSE : TRUE;
}
