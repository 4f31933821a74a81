// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog's procedure: initialisation and the dispatch of every command.
#include "convert_dialog/convert_dialog.h"

#include <string>

#include "convert_dialog/file_commands.h"
#include "convert_dialog/file_list.h"
#include "convert_dialog/image_information.h"
#include "convert_dialog/run_conversion.h"
#include "convert_dialog/set_path.h"
#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "engine/progress_bar.h"
#include "goldfinger/gold_dialog.h"
#include "multigd/multigd.h"
#include "resources/ids.h"

namespace {

// Moves the dialog to the middle of the screen. The horizontal position is rounded with the
// mask 0xFFF9, which clears bits 1 and 2 and keeps bit 0. Both halvings are signed 16-bit
// divisions.
void centre_on_screen(HWND dialog) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    OffsetRect(&rect, static_cast<int16_t>(-rect.left), static_cast<int16_t>(-rect.top));
    const int16_t w = rect.right;
    const int16_t h = rect.bottom;
    const int16_t half_x = static_cast<int16_t>((GetSystemMetrics(SM_CXSCREEN) - w) / 2 + 4);
    const int16_t x = static_cast<int16_t>(static_cast<uint16_t>(half_x) & 0xFFF9u);
    const int16_t y = static_cast<int16_t>((GetSystemMetrics(SM_CYSCREEN) - h) / 2);
    MoveWindow(dialog, x, y, w, h, FALSE);
}

void initialise(HWND dialog) {
    centre_on_screen(dialog);
    SendMessage(dialog, WM_COMMAND, CONVERT_SF_FILES, 0);
    CheckRadioButton(dialog, CONVERT_ALL_FILES, CONVERT_SF_FILES, CONVERT_SF_FILES);
    show_current_directory(dialog);
}

// Convert, Convert Single and Convert Protected: a drive, the root or a directory is entered;
// a file is converted. Afterwards the list is rebuilt (entry 0 after entering with Convert or
// Convert Protected, else the old index) and the bar erased.
void convert_command(HWND dialog, WPARAM command) {
    std::string entry;
    int16_t index = -1;
    if (!read_selection(dialog, command, &entry, &index)) {
        return;
    }
    if (entry_kind(entry) != EntryKind::File) {
        navigate(dialog, entry);
        const int16_t to_top = command == CONVERT_SINGLE ? 0 : 1;
        refresh_file_list(index, dialog, to_top);
    } else {
        run_conversion(dialog, command, entry);
        refresh_file_list(index, dialog, 0);
    }
    erase_progress_bar(dialog);
}

// Multi-GD, from the button or from a conversion's floppy follow-up: afterwards the list is
// rebuilt with whatever index it has selected then.
void multi_gd_command(HWND dialog) {
    run_dialog(DLG_MULTI_GD, dialog, MULTI_GDMSGPROC);
    const LRESULT index = SendDlgItemMessage(dialog, CONVERT_FILE_LIST, LB_GETCURSEL, 0, 0);
    refresh_file_list(static_cast<int16_t>(index), dialog, 0);
}

void gold_finger_command(HWND dialog) {
    std::string entry;
    int16_t index = -1;
    if (!read_selection(dialog, CONVERT_GOLD_FINGER, &entry, &index)) {
        return;
    }
    g_selected_file_name = entry.substr(0, SELECTED_NAME_MAX);
    run_dialog(DLG_GOLD_FINGER, dialog, GOLDMSGPROC);
}

// Get Info, Delete and Copy act on a file entry only.
void file_command(HWND dialog, WPARAM command) {
    std::string entry;
    int16_t index = -1;
    if (!read_selection(dialog, command, &entry, &index)) {
        return;
    }
    if (command == CONVERT_GET_INFO) {
        show_image_information(dialog, entry.c_str());
    } else if (command == CONVERT_DELETE) {
        delete_file_command(dialog, entry.c_str(), index);
    } else {
        copy_file_command(dialog, entry.c_str());
    }
}

void command(HWND dialog, WPARAM id, LPARAM lparam) {
    switch (id) {
    case ID_CANCEL:
        EndDialog(dialog, 0);
        break;
    case CONVERT_CONVERT:
    case CONVERT_SINGLE:
    case CONVERT_PROTECTED:
        convert_command(dialog, id);
        break;
    case CONVERT_GET_INFO:
    case CONVERT_DELETE:
    case CONVERT_COPY:
        file_command(dialog, id);
        break;
    case CONVERT_MULTI_GD:
        multi_gd_command(dialog);
        break;
    case CONVERT_PATH:
        set_path_command(dialog);
        break;
    case CONVERT_GOLD_FINGER:
        gold_finger_command(dialog);
        break;
    case CONVERT_FILE_LIST:
        if (HIWORD(static_cast<DWORD>(lparam)) == LBN_DBLCLK) {
            SendMessage(dialog, WM_COMMAND, CONVERT_CONVERT, 0);
        }
        break;
    case CONVERT_ALL_FILES:
        fill_file_list(dialog, 1);
        break;
    case CONVERT_SF_FILES:
        fill_file_list(dialog, 0);
        break;
    default:
        break;
    }
}

} // namespace

BOOL CONVERTMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog);
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        command(dialog, wparam, lparam);
        return FALSE;
    default:
        return FALSE;
    }
}
