// The Single conversion of one SFPro file into one MGD file: everything after its copier
// header, never cut and never joined with other pieces. A piece NAME.n becomes the MGD piece
// with the matching letter.
#include <string>

#include "engine/conversions.h"
#include "engine/frame.h"
#include "engine/image_format.h"
#include "engine/messages.h"
#include "engine/output_names.h"
#include "engine/target_guard.h"
#include "engine/texts.h"

namespace {

// Copies the data after the copier header into the target.
bool transfer(Frame& frame, const SourceFile& file, const std::string& full) {
    const char* name = file.name.c_str();
    HFILE& source = frame.sources[0];
    source = open_source(frame.dialog, name, SourceOpen::Kernel);
    if (source == HFILE_ERROR) {
        return false;
    }
    show_reading(frame, name, full.c_str());
    if (_llseek(source, COPIER_HEADER_SIZE, 0) == -1) {
        show_named_message(frame.dialog, TEXT_CANT_READ_SOURCE, name, CAPTION_READING_ERROR,
                           MB_ICONEXCLAMATION);
        return false;
    }
    const auto total = static_cast<uint32_t>(file.length);
    uint32_t done = COPIER_HEADER_SIZE;
    while (!source_at_end(source)) {
        const int32_t count = read_block(frame, source, name);
        if (count < 0) {
            return false;
        }
        // A file shorter than its header, or one that shrank, gives nothing more.
        if (count == 0) {
            break;
        }
        done += static_cast<uint32_t>(count);
        if (write_chunk(frame.targets[0], full.c_str(), frame.buffer, static_cast<UINT>(count),
                        frame.dialog) == -1) {
            return false;
        }
        draw_progress(frame, done, total);
    }
    return source_read_whole(frame.dialog, file, COPIER_HEADER_SIZE, done - COPIER_HEADER_SIZE);
}

} // namespace

void convert_single_sfpro_to_mgd(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const SourceFile file{name, file_length(name)};
    const int32_t size = file.length;
    const std::string output = mgd_name_single(name, size);
    // A source already named with its size-class extension (game.058) would be emptied by
    // its own output before it is read.
    if (refuse_outputs_over_sources(dialog, {output}, {file})) {
        return;
    }
    Frame frame = frame_for(dialog);
    frame.targets[0] = create_target(dialog, output.c_str());
    if (frame.targets[0] == HFILE_ERROR) {
        return;
    }
    const std::string full = full_target_name(output);
    frame_start(frame);
    if (obtain_transfer_buffer(frame, Transfer::SingleSfproToMgd, static_cast<uint32_t>(size))) {
        // Signed and truncated toward zero, so that a file shorter than its header shows 0.
        const int32_t mbits = (size - COPIER_HEADER_SIZE) / MBIT;
        show_headline(frame,
                      format_text(HEADLINE_SINGLE_SFPRO_TO_MGD, static_cast<unsigned>(mbits)));
        if (transfer(frame, file, full)) {
            floppy_follow_up(frame);
        }
    }
    frame_clean_up(frame);
}
