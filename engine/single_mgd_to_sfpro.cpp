// The Single conversion of one MGD file into one SFPro file: a copier header, then the whole
// file, never cut. A piece NAMEa becomes the SFPro piece NAME.1, and the header records
// whether the user says more pieces follow.
#include <string>

#include "engine/conversions.h"
#include "engine/frame.h"
#include "engine/image_format.h"
#include "engine/messages.h"
#include "engine/names.h"
#include "engine/operation_texts.h"
#include "engine/output_names.h"
#include "engine/target_guard.h"
#include "engine/texts.h"

namespace {

// Copies the whole source behind the header already written.
void transfer(Frame& frame, const SourceFile& file, const std::string& full) {
    const char* name = file.name.c_str();
    HFILE& source = frame.sources[0];
    source = open_source(frame.dialog, name, SourceOpen::RunTime);
    if (source == HFILE_ERROR) {
        return;
    }
    show_reading(frame, name, full.c_str());
    const auto total = static_cast<uint32_t>(file.length);
    uint32_t done = 0;
    while (!source_at_end(source)) {
        const int32_t count = read_block(frame, source, name);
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
        draw_progress(frame, done, total);
    }
    source_read_whole(frame.dialog, file, 0, done);
}

} // namespace

void convert_single_mgd_to_sfpro(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    // A piece of a split image: the header tells the copier whether another piece follows.
    int16_t continuation = 0;
    if (piece_letter_index(name) >= 0 &&
        MessageBox(dialog, TEXT_MORE_PIECES, CAPTION_USER_INPUT, MB_YESNO) == IDYES) {
        continuation = 1;
    }
    const std::string output = sfpro_name_single(name);
    const SourceFile file{name, file_length(name)};
    const int32_t size = file.length;
    if (refuse_outputs_over_sources(dialog, {output}, {file})) {
        return;
    }
    Frame frame = frame_for(dialog);
    frame.targets[0] = create_target(dialog, output.c_str());
    if (frame.targets[0] == HFILE_ERROR) {
        return;
    }
    const std::string full = full_target_name(output);
    if (write_copier_header(size, dialog, frame.targets[0], full.c_str(), continuation, 0) == -1) {
        close_file(frame.targets[0]);
        return;
    }
    frame_start(frame);
    if (obtain_transfer_buffer(frame, Transfer::SingleMgdToSfpro, static_cast<uint32_t>(size))) {
        show_headline(
            frame, format_text(HEADLINE_SINGLE_MGD_TO_SFPRO, static_cast<unsigned>(size / MBIT)));
        transfer(frame, file, full);
    }
    frame_clean_up(frame);
}
