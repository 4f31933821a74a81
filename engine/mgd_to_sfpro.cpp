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
bool transfer(Frame& frame, PieceOutput& output, const std::vector<SourceFile>& sources,
              PieceCount pieces) {
    const auto total = static_cast<uint32_t>(pieces.total);
    uint32_t done = 0;
    for (const SourceFile& piece : sources) {
        const char* source = piece.name.c_str();
        HFILE& handle = frame.sources[0];
        handle = open_source(frame.dialog, source, SourceOpen::RunTime);
        if (handle == HFILE_ERROR) {
            return false;
        }
        show_reading(frame, source, output.full.c_str());
        uint32_t read = 0;
        while (!source_at_end(handle)) {
            const int32_t count = read_block(frame, handle, source);
            if (count < 0) {
                return false;
            }
            // A piece that shrank while it was read gives nothing more.
            if (count == 0) {
                break;
            }
            read += static_cast<uint32_t>(count);
            done += static_cast<uint32_t>(count);
            if (!write_cut_block(frame, output, SFPRO_PIECES, source, static_cast<UINT>(count),
                                 total - done)) {
                return false;
            }
            draw_progress(frame, done, total);
        }
        if (!source_read_whole(frame.dialog, piece, 0, read)) {
            return false;
        }
        close_file(handle);
    }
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
    const std::vector<SourceFile> files = source_files(source, letter, pieces.count);
    const std::vector<std::string> outputs =
        output_piece_names(output.name, static_cast<uint32_t>(pieces.total), SFPRO_PIECES.limit);
    if (refuse_outputs_over_sources(dialog, outputs, files)) {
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
        transfer(frame, output, files, pieces);
    }
    frame_clean_up(frame);
}
