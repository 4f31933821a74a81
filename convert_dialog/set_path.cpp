// SPDX-License-Identifier: GPL-3.0-or-later
// The Set Path dialog: the only writer of the target path.
#include "convert_dialog/set_path.h"

#include <string>

#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "resources/ids.h"

namespace {

// Stores at most 29 typed characters and ends a non-empty path with '\' unless it already
// ends with '\' or ':'.
void store_target_path(HWND dialog) {
    char typed[TARGET_PATH_MAX] = {};
    GetDlgItemText(dialog, PATH_EDIT, typed, sizeof typed);
    std::string path = typed;
    if (!path.empty() && path.back() != '\\' && path.back() != ':') {
        path += '\\';
    }
    g_target_path = path;
}

} // namespace

BOOL PATHMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    switch (message) {
    case WM_INITDIALOG:
        place_dialog(dialog, 0);
        SetDlgItemText(dialog, PATH_EDIT, g_target_path.c_str());
        // No more may be typed than OK keeps: a longer path would be cut without a word.
        SendDlgItemMessage(dialog, PATH_EDIT, EM_LIMITTEXT,
                           static_cast<WPARAM>(TARGET_PATH_MAX - 1), 0);
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == ID_OK) {
            store_target_path(dialog);
            EndDialog(dialog, 1);
        } else if (wparam == ID_CANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void set_path_command(HWND dialog) {
    run_dialog(DLG_SET_PATH, dialog, PATHMSGPROC);
}
