// SPDX-License-Identifier: GPL-3.0-or-later
// Template 300: the Generate Multi-GD dialog.
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

// Lays out the Multi-GD confirmation as constant data: a sorted list of the content beside OK and
// Cancel, with OK as the default button.
const ControlTemplate multi_gd_controls[] = {
    {MULTI_GD_LABEL, "static", "The content of the Multi-GD will be:", SS_LEFT | WS_GROUP, 3, 3, 81,
     18},
    {MULTI_GD_LIST, "listbox", "", LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 5,
     22, 42, 74},
    {ID_OK, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 54, 61, 40, 14},
    {ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 54, 80, 40, 14},
};

} // namespace

// The list ends at 22 + 74 = 96 and the buttons at 54 + 40 = 94, both just inside the 100 by 100
// area.
extern const DialogTemplate multi_gd_dialog = {
    .id = DLG_MULTI_GD,
    .style = DIALOG_FRAME,
    .x = 54,
    .y = 41,
    .cx = 100,
    .cy = 100,
    .caption = "Generate Multi-GD?",
    .font_face = "Helv",
    .font_points = 10,
    .controls = multi_gd_controls,
};
