// SPDX-License-Identifier: GPL-3.0-or-later
// Template 100: the About box.
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

// The credit lines and the button caption, sized for their fields at Helv 10.
constexpr const char* CREDIT_1 = "for SFC";                                // 37 units wide
constexpr const char* CREDIT_2 = "Bit for bit";                            // 62 units wide
constexpr const char* CREDIT_3 = "Copier image workbench";                 // 120 units wide
constexpr const char* CREDIT_4 = "Back up your disks\nbefore converting."; // 109 x 2 lines
constexpr const char* CLOSE_BUTTON = "&OK";

const ControlTemplate about_controls[] = {
    {ABOUT_ICON_RIGHT, "static", "KSTRV", SS_ICON, 136, 30, 16, 16},
    {ABOUT_TITLE, "static", "Kestrova V3.01", SS_LEFT, 30, 12, 111, 8},
    {ABOUT_CREDIT_1, "static", CREDIT_1, SS_LEFT, 64, 26, 37, 8},
    {ABOUT_CREDIT_2, "static", CREDIT_2, SS_LEFT, 52, 41, 62, 8},
    {ABOUT_CREDIT_3, "static", CREDIT_3, SS_LEFT, 32, 57, 120, 8},
    {ABOUT_CREDIT_4, "static", CREDIT_4, SS_LEFT, 27, 96, 109, 19},
    {ID_OK, "button", CLOSE_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 26, 77, 111, 14},
    {ABOUT_ICON_LEFT, "static", "KSTRV", SS_ICON, 10, 32, 16, 16},
};

} // namespace

extern const DialogTemplate about_dialog = {
    .id = DLG_ABOUT,
    .style = DIALOG_FRAME | WS_SYSMENU,
    .x = 73,
    .y = 50,
    .cx = 160,
    .cy = 116,
    .caption = "About Box",
    .font_face = "Helv",
    .font_points = 10,
    .controls = about_controls,
};
