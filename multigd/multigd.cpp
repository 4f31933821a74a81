// SPDX-License-Identifier: GPL-3.0-or-later
// The index lists the floppy target path when the target path is one, else the current
// directory, filtered like the Convert dialog's file list.
#include "multigd/multigd.h"

#include <algorithm>
#include <string>

#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "engine/names.h"
#include "engine/target_path.h"
#include "multigd/multigd_file.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

constexpr const char* INDEX_NAME = "MULTI-GD";

// The directory listed and written: the floppy target path, or "" for the current directory.
std::string index_directory() {
    return is_floppy_target_path(g_target_path) ? g_target_path : std::string();
}

bool lists_all_files() {
    return g_file_type_filter == 1;
}

std::string search_pattern(const std::string& directory) {
    if (lists_all_files()) {
        return directory + "*.*";
    }
    return directory + (directory.empty() ? "SF*.*" : "sf*.*");
}

std::string found_name(const dos::find_t& found) {
    const char* end = std::find(found.name, found.name + sizeof found.name, '\0');
    return std::string(found.name, end);
}

// Fills the list with the base names of the files found; closes the dialog with 0 after the
// message when there are none.
void fill_image_list(HWND dialog) {
    const HWND list = GetDlgItem(dialog, MULTI_GD_LIST);
    dos::find_t found{};
    if (dos::_dos_findfirst(search_pattern(index_directory()).c_str(), dos::A_NORMAL, &found) !=
        0) {
        MessageBox(dialog, lists_all_files() ? TEXT_NO_ALL_FILES : TEXT_NO_SF_FILES,
                   CAPTION_PROBLEM, MB_ICONEXCLAMATION);
        EndDialog(dialog, 0);
        return;
    }
    do {
        const std::string name = found_name(found);
        if (name != INDEX_NAME) {
            SendMessage(list, LB_ADDSTRING, 0, base_name(name).c_str());
        }
    } while (dos::_dos_findnext(&found) == 0);
}

} // namespace

BOOL MULTI_GDMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    switch (message) {
    case WM_INITDIALOG:
        place_dialog(dialog, 0);
        fill_image_list(dialog);
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == ID_OK) {
            write_multi_gd(dialog, index_directory() + INDEX_NAME);
        } else if (wparam == ID_CANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
