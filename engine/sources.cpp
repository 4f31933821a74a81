// Opening and reading the source files of an operation.
#include <cstring>

#include "engine/frame.h"
#include "engine/messages.h"
#include "engine/texts.h"

bool source_name_fits(HWND dialog, const char* name) {
    if (std::strlen(name) <= WORKING_NAME_MAX) {
        return true;
    }
    show_named_message(dialog, TEXT_BAD_TARGET_NAME, name, CAPTION_MESSAGE, MB_ICONEXCLAMATION);
    return false;
}

HFILE open_source(HWND dialog, const char* name, SourceOpen how) {
    const HFILE source = how == SourceOpen::Kernel
                             ? _lopen(name, OF_READ)
                             : static_cast<HFILE>(dos::open(name, dos::O_RDONLY | dos::O_BINARY));
    if (source == HFILE_ERROR) {
        show_named_message(dialog, TEXT_CANT_OPEN_SOURCE, name, CAPTION_READING_ERROR,
                           MB_ICONEXCLAMATION);
    }
    return source;
}

bool source_at_end(HFILE source) {
    return dos::eof(source) != 0;
}

int32_t read_block(Frame& frame, HFILE source, const char* name) {
    const UINT count = _lread(source, frame.buffer, frame.read_size);
    if (count == 0xFFFF) {
        show_named_message(frame.dialog, TEXT_CANT_READ_SOURCE, name, CAPTION_READING_ERROR,
                           MB_ICONEXCLAMATION);
        return -1;
    }
    return count;
}
