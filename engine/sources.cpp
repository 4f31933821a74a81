// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and reading the source files of an operation.
#include "engine/sources.h"

#include <cstring>

#include "engine/names.h"
#include "engine/target_files.h"
#include "engine/texts.h"
#include "resources/texts.h"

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

std::vector<SourceFile> source_files(const std::string& first_name, int piece_index,
                                     uint16_t count) {
    std::vector<SourceFile> sources;
    std::string name = first_name;
    do {
        sources.push_back({name, file_length(name.c_str())});
        name = next_piece_name(name, piece_index);
    } while (sources.size() < count);
    return sources;
}

namespace {

// The bytes a source of length holds after skipped bytes of header; none when it is shorter.
uint32_t data_after(int32_t length, uint32_t skipped) {
    const auto bytes = static_cast<uint32_t>(length < 0 ? 0 : length);
    return bytes > skipped ? bytes - skipped : 0;
}

} // namespace

uint32_t source_data(const std::vector<SourceFile>& sources, uint32_t skipped) {
    uint32_t data = 0;
    for (const SourceFile& source : sources) {
        data += data_after(source.length, skipped);
    }
    return data;
}

// A source that gave fewer bytes than its length said shrank while it was read; one that gave
// more grew: either way the outputs are not the image that was measured and headed.
bool source_read_whole(HWND dialog, const SourceFile& source, uint32_t skipped, uint32_t read) {
    if (read == data_after(source.length, skipped)) {
        return true;
    }
    show_named_message(dialog, TEXT_CANT_READ_SOURCE, source.name.c_str(), CAPTION_READING_ERROR,
                       MB_ICONEXCLAMATION);
    return false;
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
