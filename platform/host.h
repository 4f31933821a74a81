// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform asks of the host that presents it to a person or to a script. Each host
// (hosts/script, hosts/cli, hosts/qt) defines every function here once; the executable links one
// host.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// Screen size and the non-client sizes of windows, in pixels.
struct HostMetrics {
    int16_t screen_width;
    int16_t screen_height;
    int16_t caption;      // height of a caption bar
    int16_t frame;        // border of a sizable window, each side
    int16_t dialog_frame; // border of a modal-frame dialog, each side
    int16_t menu;         // height of a menu bar
    RECT default_window;  // window rectangle given for CW_USEDEFAULT
};
HostMetrics host_metrics();

// Pixels per 4 horizontal and per 8 vertical dialog units for a dialog font.
struct DialogBaseUnits {
    int16_t x;
    int16_t y;
};
DialogBaseUnits host_dialog_base_units(const char* face, int16_t points);

enum class Change {
    Created,   // a window and (for a dialog) all its controls exist
    Destroyed, // about to be removed from the tables
    Text,      // SetWindowText, SetDlgItemText or WM_SETTEXT by the program
    Entries,   // list or combo entries added or removed
    Selection, // list or combo selection set by the program
    Check,     // button check state set by the program or the dialog manager
    Geometry,  // MoveWindow, or a size change
    Enabled,
    Visible,
    Default, // a push button became, or stopped being, the one that Enter presses
    Focus,   // the dialog manager moved the focus to this control
    Limit,   // an edit control's limit of typed characters (EM_LIMITTEXT)
};
// The model state of a window changed. Changes that the host itself reported through
// platform/input.h are not echoed, except those the model adds (radio groups, selections).
void host_changed(HWND hwnd, Change what);

// A dialog was built from its template, before its WM_INITDIALOG.
void host_dialog_opened(HWND dialog);
// A dialog's modal loop has ended with this result; the window is destroyed next.
void host_dialog_ended(HWND dialog, int result);

struct DrawOp {
    enum Kind { Rect, Blt } kind;
    int16_t left, top, right, bottom; // Rect: the rectangle; Blt: x, y, width, height
    COLORREF brush;                   // Rect only
    COLORREF pen;                     // Rect only
};
// Something was drawn into the canvas of window (a main window or a dialog).
void host_drawn(HWND window, const DrawOp& op);

enum class CursorShape { Arrow, Wait };
void host_cursor(CursorShape shape);

// The system beep (MessageBeep): typing refused by an edit control's limit, say.
void host_beep();

// A modal message box; returns IDOK, IDYES or IDNO. caption may be nullptr (no caption given).
int host_message_box(HWND owner, const char* text, const char* caption, UINT style);

// A modal loop has nothing queued: let the user do one thing, which normally reaches the model
// through platform/input.h, then return.
void host_wait_for_input();
