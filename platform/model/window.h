// SPDX-License-Identifier: GPL-3.0-or-later
// The window table: every top-level window, dialog and control, by its 16-bit handle. The
// model owns all state of a window here; hosts read it through platform/view.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/view.h"
#include "platform/win16.h"

struct Window {
    HWND handle = 0;
    WindowKind kind = WindowKind::None;
    int id = 0; // control id; template id of a dialog; 0 for a top-level window
    std::string text;
    DWORD style = 0;
    HWND parent = 0;            // a control's dialog or window; a dialog's or window's owner
    std::vector<HWND> children; // in template (creation) order
    bool enabled = true;
    bool visible = false;
    bool destroying = false; // DestroyWindow has begun

    // Top-level windows and dialogs: the window rectangle in screen coordinates and the
    // non-client border on each side. Controls: the rectangle in the parent's client area.
    RECT rect{};
    RECT insets{};

    // Top-level windows: the class that made them (copied, so the class may go first).
    std::string class_name;
    WndProcFn window_procedure = nullptr;
    UINT class_style = 0;
    HBRUSH class_background = 0;
    HICON class_icon = 0;
    const MenuTemplate* menu = nullptr;

    // Dialogs.
    DlgProcFn dialog_procedure = nullptr;
    const char* font_face = nullptr;
    int16_t font_points = 0;
    bool dialog_ended = false;
    int dialog_result = 0;
    HWND focus = 0; // the control with the keyboard focus, 0 for none

    // Painting (top-level windows and dialogs).
    Raster canvas;
    bool needs_paint = false; // a WM_PAINT is due
    bool needs_erase = false; // BeginPaint erases the invalid rectangle
    RECT invalid{};           // in client coordinates; empty when nothing is invalid

    // List boxes and combo boxes (a combo box's edit field is its text).
    std::vector<std::string> entries;
    int selection = -1;
    // Edit controls: the selected characters [start, end) and the most that the user may
    // type (0: no limit).
    int edit_start = 0;
    int edit_end = 0;
    int text_limit = 0;
    // Buttons.
    bool checked = false;
    // Icon controls.
    HICON icon = 0;
};

// The window of a handle, or nullptr for 0, a stale or an unknown handle.
Window* find_window(HWND hwnd);
// A new window with a fresh handle (handle 0 when the table is full).
Window* add_window(WindowKind kind);
// Removes a window and its children from the table; nothing is sent.
void remove_window(HWND hwnd);
// Every handle in the table, in creation order.
std::vector<HWND> all_windows();
// Removes every window at once (a run of the program has ended); the number there were.
int clear_windows();

// The first top-level window still alive: the main window of the program.
HWND main_window();

// Client-area size of a top-level window or dialog (its whole size for a control).
int16_t client_width(const Window& window);
int16_t client_height(const Window& window);
