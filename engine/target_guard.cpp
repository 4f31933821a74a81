#include "engine/target_guard.h"

#include "engine/frame.h"
#include "engine/messages.h"
#include "engine/texts.h"
#include "platform/dos.h"

bool target_is_source(const std::string& full_target, const char* source) {
    return dos::same_file(full_target.c_str(), source) == 1;
}

bool refuse_output_over_source(HWND dialog, const std::string& output, const char* source) {
    const std::string full = full_target_name(output);
    if (!target_is_source(full, source)) {
        return false;
    }
    show_named_message(dialog, TEXT_CANT_OPEN_TARGET, full.c_str(), CAPTION_WRITING_ERROR,
                       MB_ICONEXCLAMATION);
    return true;
}
