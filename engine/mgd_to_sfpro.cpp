// The normal conversion of an MGD image (one file or pieces NAMEA, NAMEB, ...) into an SFPro
// image: one file, or pieces NAME.1, NAME.2, ... of at most 12 Mbit, each behind its own
// copier header.
#include <string>

#include "engine/conversions.h"
#include "engine/frame.h"
#include "engine/image_format.h"
#include "engine/messages.h"
#include "engine/names.h"
#include "engine/output_names.h"
#include "engine/piece_writer.h"
#include "engine/target_guard.h"
#include "engine/texts.h"

namespace {

// Reads every source piece from the first; an MGD piece is all ROM data.
bool transfer(Frame& frame, PieceOutput& output, std::string source, int letter,
              PieceCount pieces) {
    const auto total = static_cast<uint32_t>(pieces.total);
    uint32_t done = 0;
    uint16_t processed = 0;
    do {
        HFILE& handle = frame.sources[0];
        handle = open_source(frame.dialog, source.c_str(), SourceOpen::RunTime);
        if (handle == HFILE_ERROR) {
            return false;
        }
        show_reading(frame, source.c_str(), output.full.c_str());
        while (!source_at_end(handle)) {
            const int32_t count = read_block(frame, handle, source.c_str());
            if (count < 0) {
                return false;
            }
            // A piece that shrank while it was read gives nothing more.
            if (count == 0) {
                break;
            }
            done += static_cast<uint32_t>(count);
            if (!write_cut_block(frame, output, SFPRO_PIECES, source.c_str(),
                                 static_cast<UINT>(count), total - done)) {
                return false;
            }
            draw_progress(frame, done, total);
        }
        close_file(handle);
        ++processed;
        if (processed < pieces.count) {
            source = next_piece_name(source, letter);
        }
    } while (processed < pieces.count);
    return true;
}

} // namespace

void convert_mgd_to_sfpro(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const int letter = piece_letter_index(name);
    const ImageSources sources = image_sources(name, letter, 'a', file_length);
    const std::string& source = sources.first_name;
    const PieceCount pieces = sources.pieces;
    PieceOutput output{sfpro_name_normal(name, pieces.total), "", 0};

    if (refuse_output_over_source(dialog, output.name.name, source.c_str())) {
        return;
    }
    Frame frame = frame_for(dialog);
    frame.targets[0] = create_target(dialog, output.name.name.c_str());
    if (frame.targets[0] == HFILE_ERROR) {
        return;
    }
    output.full = full_target_name(output.name.name);
    if (write_copier_header(pieces.total, dialog, frame.targets[0], output.full.c_str(), 0, 0) ==
        -1) {
        close_file(frame.targets[0]);
        return;
    }
    frame_start(frame);
    const auto total = static_cast<uint32_t>(pieces.total);
    if (obtain_transfer_buffer(frame, Transfer::MgdToSfpro, total)) {
        show_headline(
            frame, format_text(HEADLINE_MGD_TO_SFPRO, static_cast<unsigned>(pieces.total / MBIT)));
        transfer(frame, output, source, letter, pieces);
    }
    frame_clean_up(frame);
}
