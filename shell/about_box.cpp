// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the button ends it with 1, Cancel (Escape, the close box) with 0.
#include "shell/about_box.h"

#include "dialogs/run_dialog.h"
#include "resources/ids.h"

BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    switch (message) {
    case WM_INITDIALOG:
        place_dialog(dialog, 0);
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == ID_OK) {
            EndDialog(dialog, 1);
        } else if (wparam == ID_CANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
