// SPDX-License-Identifier: GPL-3.0-or-later
// The two small dialogs that ask which layout to assume for a file of neither layout.
#include "dialogs/format_choice.h"

#include "dialogs/run_dialog.h"
#include "resources/ids.h"

namespace {

// Both dialogs end with 2 for "SFPro", 3 for "MGD" and 0 for Cancel; any other command leaves
// them open.
BOOL choose_format(HWND dialog, UINT message, WPARAM wparam, int16_t sfpro_id, int16_t mgd_id) {
    switch (message) {
    case WM_INITDIALOG:
        place_dialog(dialog, 0);
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == static_cast<WPARAM>(sfpro_id)) {
            EndDialog(dialog, CHOICE_SFPRO);
        } else if (wparam == static_cast<WPARAM>(mgd_id)) {
            EndDialog(dialog, CHOICE_MGD);
        } else if (wparam == ID_CANCEL) {
            EndDialog(dialog, CHOICE_CANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL CHOOSEMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    return choose_format(dialog, message, wparam, TARGET_SFPRO, TARGET_MGD);
}

BOOL CHOOSE2MSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    return choose_format(dialog, message, wparam, SOURCE_SFPRO, SOURCE_MGD);
}
