/*
 * Defines the variables shared by windows and dialogs, and tells a floppy path by its first two
 * characters.
 */
#include "shell/globals.h"

HINSTANCE g_instance = 0;
HWND g_main_window = 0;
std::string g_target_path;
int16_t g_file_type_filter = 0;
std::string g_selected_file_name;

bool is_floppy_target_path(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') {
        return false;
    }
    const char drive = path[0];
    return drive == 'a' || drive == 'A' || drive == 'b' || drive == 'B';
}
