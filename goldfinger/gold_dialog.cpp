// SPDX-License-Identifier: GPL-3.0-or-later
// The Gold Finger dialog: Add checks a typed code and lists it, Crack writes every listed code
// into the selected image and closes the dialog.
#include "goldfinger/gold_dialog.h"

#include <string>

#include "dialogs/format_choice.h"
#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "engine/target_files.h"
#include "engine/texts.h"
#include "goldfinger/byte_walk.h"
#include "goldfinger/gold_code.h"
#include "goldfinger/gold_patch.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

// The dialog's text buffer holds 80 characters; a read of the edit field is limited to 79
// with its terminator, so at most 78 characters of a longer text are seen.
constexpr int GOLD_TEXT_BUFFER = 80;
constexpr int GOLD_EDIT_READ = 79;

// The text up to its terminator.
std::string terminated(std::string buffer) {
    buffer.resize(buffer.find('\0') == std::string::npos ? buffer.size() : buffer.find('\0'));
    return buffer;
}

std::string read_edit_field(HWND dialog) {
    std::string buffer(GOLD_TEXT_BUFFER, '\0');
    GetDlgItemText(dialog, GOLD_CODES, buffer.data(), GOLD_EDIT_READ);
    return terminated(std::move(buffer));
}

std::string listed_code(HWND dialog, int index) {
    std::string buffer(GOLD_TEXT_BUFFER, '\0');
    SendMessage(GetDlgItem(dialog, GOLD_CODES), CB_GETLBTEXT, static_cast<WPARAM>(index),
                buffer.data(), GOLD_TEXT_BUFFER);
    return terminated(std::move(buffer));
}

void add_code(HWND dialog) {
    const std::string code = read_edit_field(dialog);
    if (code.size() != GOLD_CODE_LENGTH) {
        MessageBox(dialog, TEXT_BAD_CODE_LENGTH, CAPTION_ERROR, MB_ICONEXCLAMATION);
        return;
    }
    if (!validate_gold_code(code) &&
        MessageBox(dialog, TEXT_CHECK_FAILED, CAPTION_ERROR, MB_YESNO) != IDYES) {
        return;
    }
    SendMessage(GetDlgItem(dialog, GOLD_CODES), CB_ADDSTRING, 0, code.c_str());
    SetDlgItemText(dialog, GOLD_CODES, "");
}

// The layout of the selected image, asking the user when its size tells none; no layout
// (Neither) when the user declines or cancels.
ImageLayout selected_image_layout(HWND dialog) {
    const int32_t length = file_length(g_selected_file_name.c_str());
    // A length that cannot be read is no size of 0: the layout would come out wrong. A name
    // that names no file (a directory entry) is no image to patch either.
    OFSTRUCT probe{};
    if (length < 0 ||
        (length == 0 && OpenFile(g_selected_file_name.c_str(), &probe, OF_EXIST) == HFILE_ERROR)) {
        show_named_message(dialog, TEXT_CANT_OPEN_SOURCE, g_selected_file_name.c_str(),
                           CAPTION_READING_ERROR, MB_ICONEXCLAMATION);
        return ImageLayout::Neither;
    }
    const ImageLayout by_size = layout_from_size(length);
    if (by_size != ImageLayout::Neither) {
        return by_size;
    }
    if (MessageBox(dialog, TEXT_NOT_DOCTOR_FILE, CAPTION_FORMAT, MB_YESNO) != IDYES) {
        return ImageLayout::Neither;
    }
    const int choice = run_dialog(DLG_SOURCE_FORMAT, dialog, CHOOSE2MSGPROC);
    if (choice == CHOICE_SFPRO) {
        return ImageLayout::SFPro;
    }
    if (choice == CHOICE_MGD) {
        return ImageLayout::MGD;
    }
    return ImageLayout::Neither;
}

// Applies the listed codes in order; the layout is decided anew for each. Declining a layout
// stops with the dialog left open, unless a write has already failed: a failed write marks the
// dialog to end with 0 once the command has finished, however it finishes. Otherwise the
// dialog ends, whatever could be written.
void crack(HWND dialog) {
    const auto count =
        static_cast<int>(SendMessage(GetDlgItem(dialog, GOLD_CODES), CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        const std::string code = listed_code(dialog, index);
        const ImageLayout layout = selected_image_layout(dialog);
        if (layout == ImageLayout::Neither) {
            return;
        }
        WalkEnd end;
        const std::vector<CodeByteTarget> targets =
            code_byte_targets(code, g_selected_file_name, layout, file_length, &end);
        // A piece that is there but cannot be read ends the command before this code writes
        // anything: its bytes would otherwise land at the wrong places or nowhere.
        if (!end.unreadable.empty()) {
            show_named_message(dialog, TEXT_CANT_OPEN_SOURCE, end.unreadable.c_str(),
                               CAPTION_READING_ERROR, MB_ICONEXCLAMATION);
            return;
        }
        if (!write_code_bytes(dialog, targets)) {
            EndDialog(dialog, 0);
        }
        if (end.beyond_image) {
            show_named_message(dialog, TEXT_CODE_BEYOND_IMAGE, code.c_str(), CAPTION_ERROR,
                               MB_ICONEXCLAMATION);
        }
    }
    EndDialog(dialog, 0);
}

} // namespace

BOOL GOLDMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    switch (message) {
    case WM_INITDIALOG:
        place_dialog(dialog, 0);
        SetDlgItemText(dialog, GOLD_FILENAME, g_selected_file_name.c_str());
        return TRUE;
    case WM_CLOSE:
        PostMessage(dialog, WM_COMMAND, ID_CANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        switch (wparam) {
        case ID_OK:
            add_code(dialog);
            break;
        case GOLD_CRACK:
            crack(dialog);
            break;
        case ID_CANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}
