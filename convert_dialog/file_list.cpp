// Filling and refreshing the Convert dialog's file list and its current directory label.
#include <string>

#include "convert_dialog/convert_internal.h"
#include "convert_dialog/shared_state.h"
#include "platform/dos.h"
#include "resources/ids.h"

void fill_file_list(HWND dialog, int16_t all_files) {
    HWND list = GetDlgItem(dialog, CONVERT_FILE_LIST);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_ADDSTRING, 0, "[\\]");
    SendMessage(list, LB_DIR, DDL_DRIVES, all_files != 0 ? "*.*" : "sf*.*");
    SendMessage(list, LB_DIR, DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*");
    g_file_type_filter = all_files != 0 ? 1 : 0;
}

void refresh_file_list(int16_t index, HWND dialog, int16_t to_top) {
    fill_file_list(dialog, g_file_type_filter);
    const WPARAM selected = to_top != 0 ? 0 : static_cast<WPARAM>(index);
    SendDlgItemMessage(dialog, CONVERT_FILE_LIST, LB_SETCURSEL, selected, 0);
}

// A current directory too long for the label's 49 characters shows its last part after
// "...", so the drive and the innermost directories stay readable.
void show_current_directory(HWND dialog) {
    char text[CURRENT_DIR_SIZE] = {};
    if (dos::_getdcwd(0, text, sizeof text) != nullptr) {
        SetDlgItemText(dialog, CONVERT_CURRENT_DIR, text);
        return;
    }
    char long_text[260] = {};
    if (dos::_getdcwd(0, long_text, sizeof long_text) == nullptr) {
        SetDlgItemText(dialog, CONVERT_CURRENT_DIR, "");
        return;
    }
    const std::string full = long_text;
    const std::size_t keep = CURRENT_DIR_SIZE - 1 - 3;
    SetDlgItemText(dialog, CONVERT_CURRENT_DIR, ("..." + full.substr(full.size() - keep)).c_str());
}
