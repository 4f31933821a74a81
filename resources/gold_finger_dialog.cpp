// SPDX-License-Identifier: GPL-3.0-or-later
// Template 500: the Gold Finger dialog. Enter adds the typed code (Add is the default button).
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

// Lays out the Gold Finger dialog as constant data, which resource_dialog hands out by number. The
// simple combo box keeps its list open, so it fills its full height, from 40 to 93, just above Add
// at 97.
const ControlTemplate gold_finger_controls[] = {
    {GOLD_LABEL, "static", "Please enter the Gold Finger Code:", SS_LEFT | WS_GROUP, 12, 27, 129,
     12},
    {GOLD_CODES, "combobox", "", CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP, 18, 40, 124, 53},
    {GOLD_CRACK, "button", "&Crack", BS_PUSHBUTTON | WS_TABSTOP, 29, 122, 51, 14},
    {ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 92, 122, 51, 14},
    {ID_OK, "button", "&Add", BS_DEFPUSHBUTTON | WS_TABSTOP, 112, 97, 29, 14},
    {GOLD_FILENAME_LABEL, "static", "Filename:", SS_LEFT | WS_GROUP, 5, 9, 38, 8},
    {GOLD_FILENAME, "static", "", SS_LEFT, 45, 9, 113, 8},
};

} // namespace

// The lowest buttons end at 122 + 14 = 136, inside the height of 142; a further row needs a larger
// cy.
extern const DialogTemplate gold_finger_dialog = {
    .id = DLG_GOLD_FINGER,
    .style = DIALOG_FRAME,
    .x = 33,
    .y = -2,
    .cx = 160,
    .cy = 142,
    .caption = "Gold Finger",
    .font_face = "Helv",
    .font_points = 10,
    .controls = gold_finger_controls,
};
