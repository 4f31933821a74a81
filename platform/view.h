// SPDX-License-Identifier: GPL-3.0-or-later
// Read-only view of the model, for hosts: everything a host shows comes from here, so a
// scripted host and a desktop host see the same truth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/win16.h"

enum class WindowKind { None, TopLevel, Dialog, Button, Static, Edit, ListBox, ComboBox };

// An RGB raster; pixels are 0xFFRRGGBB, row by row from the top.
struct Raster {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint32_t> pixels;
};

// Pixels of an icon are 0xAARRGGBB, alpha 0 where the mask makes them transparent.
struct Picture {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint32_t> pixels;
};

WindowKind view_kind(HWND hwnd);
// The control id; a dialog's template id; 0 for a top-level window.
int view_id(HWND hwnd);
std::string view_text(HWND hwnd);
DWORD view_style(HWND hwnd);
HWND view_parent(HWND hwnd);                // a control's dialog, a dialog's owner
std::vector<HWND> view_children(HWND hwnd); // in template order
bool view_enabled(HWND hwnd);
bool view_visible(HWND hwnd);
// Screen coordinates, for every kind of window.
RECT view_window_rect(HWND hwnd);
// The client area in screen coordinates.
RECT view_client_rect(HWND hwnd);

// List boxes and combo boxes.
std::vector<std::string> view_entries(HWND hwnd);
int view_selection(HWND hwnd); // -1 for none
// Edit controls: the selected characters [start, end), and the most characters that the user
// may type (0: no limit).
struct EditSelection {
    int start = 0;
    int end = 0;
};
EditSelection view_edit_selection(HWND hwnd);
int view_text_limit(HWND hwnd);
// Buttons.
bool view_checked(HWND hwnd);
// The push button that Enter presses now (it follows the focus among push buttons).
bool view_is_default_button(HWND hwnd);
// Dialogs: the control with the focus, 0 for none.
HWND view_focus(HWND dialog);

// Top-level windows and dialogs.
const Raster* view_canvas(HWND hwnd);
const MenuTemplate* view_menu(HWND hwnd); // nullptr for none
const Picture* view_class_icon(HWND hwnd);
const char* view_font_face(HWND dialog);
int16_t view_font_points(HWND dialog);
// Icon controls.
const Picture* view_icon(HWND hwnd);

// The main window (the first top-level window), 0 before it exists.
HWND view_main_window();
// The innermost open dialog, else the main window.
HWND view_front_window();
// Open modal dialogs, outermost first.
std::vector<HWND> view_dialogs();
