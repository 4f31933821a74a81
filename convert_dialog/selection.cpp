// Reading the file list's selection, with the guards of each command.
#include "convert_dialog/convert_internal.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

void refuse(HWND dialog, const char* text) {
    MessageBox(dialog, text, CAPTION_ERROR, MB_ICONEXCLAMATION);
}

} // namespace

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
