#include <cstdio>

#include "convert_dialog/convert_internal.h"
#include "convert_dialog/file_commands.h"
#include "platform/dos.h"

void delete_file_command(HWND dialog, const char* name, int16_t index) {
    char text[100] = {};
    std::snprintf(text, sizeof text, "Delete %s?", name);
    if (MessageBox(dialog, text, "Delete file", MB_YESNO) == IDYES && dos::remove(name) != 0) {
        std::snprintf(text, sizeof text, "Failed to delete %s.", name);
        MessageBox(dialog, text, "Error", MB_ICONEXCLAMATION);
    }
    refresh_file_list(index, dialog, 0);
}
