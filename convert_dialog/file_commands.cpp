// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog's commands that delete a file or copy it to the target path.
#include "convert_dialog/file_commands.h"

#include <cstdio>

#include "convert_dialog/file_list.h"
#include "dialogs/shared_state.h"
#include "engine/conversions.h"
#include "engine/progress_bar.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "resources/texts.h"

// The question's default button is No: a quick Enter (or two, the focus staying on Delete
// and the next file selected at the same index) deletes nothing.
void delete_file_command(HWND dialog, const char* name, int16_t index) {
    char text[100] = {};
    std::snprintf(text, sizeof text, TEXT_DELETE_FORMAT, name);
    if (MessageBox(dialog, text, CAPTION_DELETE, MB_YESNO | MB_DEFBUTTON2) == IDYES &&
        dos::remove(name) != 0) {
        std::snprintf(text, sizeof text, TEXT_DELETE_FAILED_FORMAT, name);
        MessageBox(dialog, text, CAPTION_ERROR, MB_ICONEXCLAMATION);
    }
    refresh_file_list(index, dialog, 0);
}

void copy_file_command(HWND dialog, const char* name) {
    SendMessage(dialog, WM_COMMAND, CONVERT_PATH, 0);
    if (g_target_path.empty()) {
        MessageBox(dialog, TEXT_COPY_TO_ITSELF, CAPTION_ERROR_BANG, MB_ICONEXCLAMATION);
        return;
    }
    copy_file(dialog, name, g_target_path);
    erase_progress_bar(dialog);
}
