// Reading the file list's selection, with the guards of each command.
#include "convert_dialog/convert_internal.h"
#include "resources/ids.h"

namespace {

void refuse(HWND dialog, const char* text) {
    MessageBox(dialog, text, "Error", MB_ICONEXCLAMATION);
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
        refuse(dialog, "No file selected. Please click on the filename first.");
        return false;
    }
    char text[ENTRY_TEXT_SIZE] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(*index), text, sizeof text);
    *entry = text;

    const bool needs_file =
        command == CONVERT_GET_INFO || command == CONVERT_DELETE || command == CONVERT_COPY;
    if (needs_file && !entry->empty() && (*entry)[0] == '[') {
        refuse(dialog, "The selected item is a directory. Please select a file.");
        return false;
    }
    if (command == CONVERT_GOLD_FINGER && entry->size() > 1 && (*entry)[1] == '-') {
        refuse(dialog, "No file selected. Please click on the filename first.");
        return false;
    }
    return true;
}
