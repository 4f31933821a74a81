// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog's file list: filling and refreshing it, reading its selection with the
// guards of each command, entering a drive or directory, and the current directory label.
#include "convert_dialog/file_list.h"

#include <string>

#include "dialogs/shared_state.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

void refuse(HWND dialog, const char* text) {
    MessageBox(dialog, text, CAPTION_ERROR, MB_ICONEXCLAMATION);
}

} // namespace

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

EntryKind entry_kind(const std::string& entry) {
    if (entry.size() > 1 && entry[1] == '-') {
        return EntryKind::Drive;
    }
    if (!entry.empty() && entry[0] == '[') {
        return EntryKind::Directory;
    }
    return EntryKind::File;
}

bool read_selection(HWND dialog, WPARAM command, std::string* entry, int16_t* index) {
    HWND list = GetDlgItem(dialog, CONVERT_FILE_LIST);
    *index = static_cast<int16_t>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (*index == -1) {
        refuse(dialog, TEXT_NO_FILE_SELECTED);
        return false;
    }
    char text[ENTRY_TEXT_SIZE] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(*index), text, sizeof text);
    *entry = text;

    const bool needs_file =
        command == CONVERT_GET_INFO || command == CONVERT_DELETE || command == CONVERT_COPY;
    if (needs_file && !entry->empty() && (*entry)[0] == '[') {
        refuse(dialog, TEXT_DIRECTORY_SELECTED);
        return false;
    }
    if (command == CONVERT_GOLD_FINGER && entry->size() > 1 && (*entry)[1] == '-') {
        refuse(dialog, TEXT_NO_FILE_SELECTED);
        return false;
    }
    return true;
}

// Failures are ignored: the label then shows the unchanged current directory.
void navigate(HWND dialog, const std::string& entry) {
    if (entry_kind(entry) == EntryKind::Drive) {
        if (entry.size() > 2) {
            dos::_chdrive(static_cast<unsigned char>(entry[2]) - 0x60);
        }
    } else {
        // "[name]" -> "name": every ']' ends the text.
        const std::string inside = entry.substr(1);
        const std::string directory = inside.substr(0, inside.find(']'));
        dos::chdir(directory.c_str());
    }
    show_current_directory(dialog);
}
