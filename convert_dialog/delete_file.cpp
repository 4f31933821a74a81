#include <cstdio>

#include "convert_dialog/convert_internal.h"
#include "convert_dialog/file_commands.h"
#include "platform/dos.h"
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
