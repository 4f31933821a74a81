// SPDX-License-Identifier: GPL-3.0-or-later
// Template 200: the Convert dialog, the program's workbench.
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

// Describes the Convert dialog as constant data. The three style constants keep like controls
// alike, the control table gives each control its id, class, text, style and rectangle, and the
// template ties that table to the number under which resource_dialog finds it. Nothing here runs
// or handles a message.
constexpr uint32_t PUSH = BS_PUSHBUTTON | WS_TABSTOP;
constexpr uint32_t LABEL = SS_LEFT | WS_GROUP;
constexpr uint32_t FILE_LIST =
    LBS_SORT | LBS_NOTIFY | LBS_MULTICOLUMN | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// Order matters here. Neither radio button has WS_GROUP, and the File Type label right after them
// has it, which ends their group; a radio button added below the label would not switch with them.
// The black frame, 236 to 280 across and 70 to 115 down, encloses that label and both buttons.
const ControlTemplate convert_controls[] = {
    {CONVERT_CONVERT, "button", "&Convert", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 2, 43, 29},
    {CONVERT_GET_INFO, "button", "Get &Info", PUSH, 44, 2, 40, 14},
    {CONVERT_MULTI_GD, "button", "&Multi-GD", PUSH, 85, 2, 40, 14},
    {CONVERT_DELETE, "button", "&Delete", PUSH, 126, 2, 40, 14},
    {CONVERT_PATH, "button", "&Path", PUSH, 44, 17, 40, 14},
    {CONVERT_COPY, "button", "C&opy", PUSH, 85, 17, 40, 14},
    {ID_CANCEL, "button", "Cancel", PUSH, 126, 17, 40, 14},
    {CONVERT_FILE_LIST, "listbox", "", FILE_LIST, 2, 70, 231, 113},
    {CONVERT_ALL_FILES, "button", "All files", BS_AUTORADIOBUTTON, 239, 87, 39, 10},
    {CONVERT_SF_FILES, "button", "SF*.*", BS_AUTORADIOBUTTON, 239, 102, 39, 10},
    {CONVERT_FILE_TYPE_LABEL, "static", "File Type", LABEL, 239, 75, 37, 8},
    {CONVERT_FILE_TYPE_FRAME, "static", "", SS_BLACKFRAME, 236, 70, 44, 45},
    {CONVERT_CURRENT_DIR, "static", "", LABEL, 24, 59, 178, 8},
    {CONVERT_PATH_LABEL, "static", "Path:", LABEL, 2, 59, 19, 8},
    {CONVERT_SINGLE, "button", "Convert &Single", PUSH, 167, 2, 66, 14},
    {CONVERT_PROTECTED, "button", "Convert &Protected", PUSH, 167, 17, 66, 14},
    {CONVERT_GOLD_FINGER, "button", "&Gold Finger", PUSH, 234, 3, 48, 28},
    {CONVERT_STATUS_1, "static", "", LABEL, 2, 40, 278, 9},
    {CONVERT_STATUS_2, "static", "", LABEL, 2, 49, 278, 8},
};

} // namespace

// The position is replaced when the dialog centres itself on the screen.
extern const DialogTemplate convert_dialog = {
    .id = DLG_CONVERT,
    .style = DIALOG_FRAME,
    .x = -1,
    .y = -4,
    .cx = 283,
    .cy = 185,
    .caption = "Convert SFC files",
    .font_face = "Terminal",
    .font_points = 9,
    .controls = convert_controls,
};
