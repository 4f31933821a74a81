// The file copy: the selected file, byte for byte and under the same bare name, into the
// directory of the target path.
#include <string>

#include "engine/conversions.h"
#include "engine/frame.h"
#include "engine/messages.h"
#include "engine/operation_texts.h"
#include "engine/target_guard.h"
#include "engine/texts.h"

namespace {

// Reads the source in blocks of the read size and writes each block to the target.
void copy_blocks(Frame& frame, const SourceFile& file, const std::string& full) {
    const HFILE source = frame.sources[0];
    const auto length = static_cast<uint32_t>(file.length);
    uint32_t done = 0;
    while (!source_at_end(source)) {
        const int32_t count = read_block(frame, source, file.name.c_str());
        if (count < 0) {
            return;
        }
        // A source that shrank while it was read gives nothing more.
        if (count == 0) {
            break;
        }
        done += static_cast<uint32_t>(count);
        if (write_chunk(frame.targets[0], full.c_str(), frame.buffer, static_cast<UINT>(count),
                        frame.dialog) == -1) {
            return;
        }
        draw_progress(frame, done, length);
    }
    source_read_whole(frame.dialog, file, 0, done);
}

} // namespace

void copy_file(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const std::string full = full_target_name(name);
    // A target path that names the source's own directory would have the target creation
    // empty the source before a byte of it is read.
    if (target_is_source(full, name)) {
        MessageBox(dialog, TEXT_COPY_TO_ITSELF, CAPTION_ERROR_BANG, MB_ICONEXCLAMATION);
        return;
    }
    Frame frame = frame_for(dialog);
    frame.targets[0] = create_target(dialog, name);
    if (frame.targets[0] == HFILE_ERROR) {
        return;
    }
    frame_start(frame);
    frame.sources[0] = open_source(dialog, name, SourceOpen::RunTime);
    if (frame.sources[0] != HFILE_ERROR) {
        const SourceFile file{name, file_length(name)};
        if (obtain_transfer_buffer(frame, Transfer::Copy, static_cast<uint32_t>(file.length))) {
            show_headline(frame, format_text(HEADLINE_COPY, name, full.c_str()));
            show_reading(frame, name, full.c_str());
            copy_blocks(frame, file, full);
        }
    }
    frame_clean_up(frame);
}
