// The normal conversion of an SFPro image (one file or pieces NAME.1, NAME.2, ...) into an MGD
// image: one file with a size-class extension, or 8 Mbit pieces NAMEA.078, NAMEB.078, ...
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

// Reads every source piece from the first, skipping each copier header.
bool transfer(Frame& frame, PieceOutput& output, const std::vector<SourceFile>& sources,
              PieceCount pieces) {
    const auto total = static_cast<uint32_t>(pieces.total);
    uint32_t done = 0;
    for (const SourceFile& piece : sources) {
        const char* source = piece.name.c_str();
        HFILE& handle = frame.sources[0];
        handle = open_source(frame.dialog, source, SourceOpen::Kernel);
        if (handle == HFILE_ERROR) {
            return false;
        }
        show_reading(frame, source, output.full.c_str());
        if (_llseek(handle, COPIER_HEADER_SIZE, 0) == -1) {
            show_named_message(frame.dialog, TEXT_CANT_READ_SOURCE, source, CAPTION_READING_ERROR,
                               MB_ICONEXCLAMATION);
            return false;
        }
        done += COPIER_HEADER_SIZE;
        uint32_t read = 0;
        while (!source_at_end(handle)) {
            const int32_t count = read_block(frame, handle, source);
            if (count < 0) {
                return false;
            }
            // A piece shorter than its header, or one that shrank, gives nothing more.
            if (count == 0) {
                break;
            }
            read += static_cast<uint32_t>(count);
            done += static_cast<uint32_t>(count);
            if (!write_cut_block(frame, output, MGD_PIECES, source, static_cast<UINT>(count), 0)) {
                return false;
            }
            draw_progress(frame, done, total);
        }
        if (!source_read_whole(frame.dialog, piece, COPIER_HEADER_SIZE, read)) {
            return false;
        }
        close_file(handle);
    }
    return true;
}

} // namespace

void convert_sfpro_to_mgd(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const int digit = piece_digit_index(name);
    const ImageSources sources = image_sources(name, digit, '1', file_length);
    const std::string& source = sources.first_name;
    const PieceCount pieces = sources.pieces;
    PieceOutput output{mgd_name_normal(name, pieces.total, pieces.count), "", 0};
    const std::vector<SourceFile> files = source_files(source, digit, pieces.count);
    const std::vector<std::string> outputs =
        output_piece_names(output.name, source_data(files, COPIER_HEADER_SIZE), MGD_PIECES.limit);
    if (refuse_outputs_over_sources(dialog, outputs, files)) {
        return;
    }
    Frame frame = frame_for(dialog);
    frame.targets[0] = create_target(dialog, output.name.name.c_str());
    if (frame.targets[0] == HFILE_ERROR) {
        return;
    }
    frame_start(frame);
    output.full = full_target_name(output.name.name);
    const auto total = static_cast<uint32_t>(pieces.total);
    if (obtain_transfer_buffer(frame, Transfer::SfproToMgd, total)) {
        const int32_t data =
            static_cast<int32_t>(total - uint32_t{COPIER_HEADER_SIZE} * pieces.count);
        show_headline(frame,
                      format_text(HEADLINE_SFPRO_TO_MGD, static_cast<unsigned>(data / MBIT)));
        if (transfer(frame, output, files, pieces)) {
            floppy_follow_up(frame);
        }
    }
    frame_clean_up(frame);
}
