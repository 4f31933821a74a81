/*
 * Copies a file to a target path asked for first, and refuses an empty target.
 */
#include "convert_dialog/convert_internal.h"
#include "convert_dialog/file_commands.h"
#include "convert_dialog/shared_state.h"
#include "engine/conversions.h"
#include "resources/ids.h"
#include "resources/texts.h"

void copy_file_command(HWND dialog, const char* name) {
    // SendMessage returns only after the command is handled, so the target is read afterwards.
    SendMessage(dialog, WM_COMMAND, CONVERT_PATH, 0);
    if (g_target_path.empty()) {
        MessageBox(dialog, TEXT_COPY_TO_ITSELF, CAPTION_ERROR_BANG, MB_ICONEXCLAMATION);
        return;
    }
    copy_file(dialog, name, g_target_path);
    erase_progress_bar(dialog);
}
