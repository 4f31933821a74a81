// SPDX-License-Identifier: GPL-3.0-or-later
// Template 400: the Set Path dialog. It has no Cancel button: Escape and the close box give 2.
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

const ControlTemplate set_path_controls[] = {
    {PATH_LABEL, "static", "Enter the path to put the files:", SS_LEFT, 3, 12, 118, 8},
    {PATH_EDIT, "edit", "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 3, 26, 148, 12},
    {ID_OK, "button", "OK", BS_DEFPUSHBUTTON, 113, 45, 40, 14},
};

} // namespace

extern const DialogTemplate set_path_dialog = {
    .id = DLG_SET_PATH,
    .style = DIALOG_FRAME,
    .x = 6,
    .y = 18,
    .cx = 160,
    .cy = 61,
    .caption = "Set Path",
    .font_face = "Helv",
    .font_points = 10,
    .controls = set_path_controls,
};
