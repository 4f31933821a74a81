// Entering a drive, the root or a directory from a list entry. Failures are ignored: the
// label then shows the unchanged current directory.
#include "convert_dialog/convert_internal.h"
#include "platform/dos.h"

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
