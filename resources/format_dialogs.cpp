// SPDX-License-Identifier: GPL-3.0-or-later
// Templates 600 and 700: which layout to make of, or to assume for, a file of neither size.
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

// Push buttons are tab stops, as a template's push buttons are unless it says otherwise: Tab
// and Shift+Tab move among SFPro, MGD and Cancel, and Enter presses the one with the focus.
constexpr uint32_t TAB = WS_TABSTOP;

const ControlTemplate target_format_controls[] = {
    {TARGET_QUESTION, "static", "Convert the file to which format?", SS_LEFT, 23, 13, 111, 8},
    {TARGET_SFPRO, "button", "SFPro", BS_DEFPUSHBUTTON | TAB, 8, 31, 40, 14},
    {TARGET_MGD, "button", "MGD", BS_PUSHBUTTON | TAB, 59, 31, 40, 14},
    {ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB, 110, 31, 40, 14},
};

const ControlTemplate source_format_controls[] = {
    {SOURCE_QUESTION, "static", "What is the format of the file?", SS_LEFT, 23, 13, 106, 8},
    {SOURCE_SFPRO, "button", "SFPro", BS_DEFPUSHBUTTON | TAB, 8, 31, 40, 14},
    {SOURCE_MGD, "button", "MGD", BS_PUSHBUTTON | TAB, 59, 31, 40, 14},
    {ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB, 110, 31, 40, 14},
};

} // namespace

extern const DialogTemplate target_format_dialog = {
    .id = DLG_TARGET_FORMAT,
    .style = DIALOG_FRAME,
    .x = 55,
    .y = 15,
    .cx = 160,
    .cy = 60,
    .caption = "User Input",
    .font_face = "Helv",
    .font_points = 10,
    .controls = target_format_controls,
};

extern const DialogTemplate source_format_dialog = {
    .id = DLG_SOURCE_FORMAT,
    .style = DIALOG_FRAME,
    .x = 55,
    .y = 15,
    .cx = 160,
    .cy = 60,
    .caption = "User Input",
    .font_face = "Helv",
    .font_points = 10,
    .controls = source_format_controls,
};
