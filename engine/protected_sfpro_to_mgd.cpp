// The Protected conversion of an SFPro image (one file or pieces NAME.1, NAME.2, ...) into a
// Protected pair: its ROM data dealt in 32 KiB blocks, turn about, into NAMEB.078 and
// NAMEA.078, the first block after every piece's copier header to the B file.
#include <string>

#include "engine/conversions.h"
#include "engine/frame.h"
#include "engine/image_format.h"
#include "engine/messages.h"
#include "engine/names.h"
#include "engine/output_names.h"
#include "engine/target_guard.h"
#include "engine/texts.h"

namespace {

// Which slot of the frame's targets holds which file of the pair.
constexpr int FILE_A = 0;
constexpr int FILE_B = 1;

struct Pair {
    std::string full[2]; // target path + name of the A file and of the B file
};

// One block from the source into one file of the pair: the count moved, or -1 after a message.
int32_t deal_block(Frame& frame, const Pair& pair, int file, const std::string& source,
                   uint32_t& done) {
    show_reading(frame, source.c_str(), pair.full[file].c_str());
    const int32_t count = read_block(frame, frame.sources[0], source.c_str());
    if (count < 0) {
        return -1;
    }
    done += static_cast<uint32_t>(count);
    if (write_chunk(frame.targets[file], pair.full[file].c_str(), frame.buffer,
                    static_cast<UINT>(count), frame.dialog) == -1) {
        return -1;
    }
    return count;
}

// Deals one piece, from the first block after its copier header.
bool deal_piece(Frame& frame, const Pair& pair, const SourceFile& piece, uint32_t& done,
                uint32_t total) {
    const std::string& source = piece.name;
    HFILE& handle = frame.sources[0];
    handle = open_source(frame.dialog, source.c_str(), SourceOpen::RunTime);
    if (handle == HFILE_ERROR) {
        return false;
    }
    if (_llseek(handle, COPIER_HEADER_SIZE, 0) == -1) {
        show_named_message(frame.dialog, TEXT_CANT_READ_SOURCE, source.c_str(),
                           CAPTION_READING_ERROR, MB_ICONEXCLAMATION);
        return false;
    }
    done += COPIER_HEADER_SIZE;
    const uint32_t before = done;
    while (!source_at_end(handle)) {
        const int32_t to_b = deal_block(frame, pair, FILE_B, source, done);
        if (to_b < 0) {
            return false;
        }
        // A piece shorter than its header, or one that shrank, gives nothing more.
        if (to_b == 0) {
            break;
        }
        // After a piece that ended with a block for B this moves nothing.
        if (deal_block(frame, pair, FILE_A, source, done) < 0) {
            return false;
        }
        draw_progress(frame, done, total);
    }
    if (!source_read_whole(frame.dialog, piece, COPIER_HEADER_SIZE, done - before)) {
        return false;
    }
    close_file(handle);
    return true;
}

// Deals every piece from the first. The first is opened even when none was counted, so that
// a missing first piece is reported rather than leaving two empty files behind.
bool deal_pieces(Frame& frame, const Pair& pair, const std::vector<SourceFile>& sources,
                 PieceCount pieces) {
    const auto total = static_cast<uint32_t>(pieces.total);
    uint32_t done = 0;
    for (const SourceFile& piece : sources) {
        if (!deal_piece(frame, pair, piece, done, total)) {
            return false;
        }
    }
    return true;
}

} // namespace

void convert_protected_sfpro_to_mgd(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const int digit = piece_digit_index(name);
    const ImageSources sources = image_sources(name, digit, '1', file_length);
    const std::string& source = sources.first_name;
    const PieceCount pieces = sources.pieces;
    const std::string name_a = mgd_name_protected(name, 'A');
    const std::string name_b = mgd_name_protected(name, 'B');
    const std::vector<SourceFile> files = source_files(source, digit, pieces.count);
    if (refuse_outputs_over_sources(dialog, {name_a, name_b}, files)) {
        return;
    }

    Frame frame = frame_for(dialog);
    frame.targets[FILE_A] = create_target(dialog, name_a.c_str());
    if (frame.targets[FILE_A] == HFILE_ERROR) {
        return;
    }
    frame.targets[FILE_B] = create_target(dialog, name_b.c_str());
    if (frame.targets[FILE_B] == HFILE_ERROR) {
        // The A file stays on disk, empty.
        close_file(frame.targets[FILE_A]);
        return;
    }
    const Pair pair{{full_target_name(name_a), full_target_name(name_b)}};
    frame_start(frame);
    if (obtain_transfer_buffer(frame, Transfer::ProtectedSfproToMgd,
                               static_cast<uint32_t>(pieces.total))) {
        // The ROM data without the headers, in Mbit; signed, so that a file shorter than its
        // header shows 0.
        const auto data = static_cast<int32_t>(static_cast<uint32_t>(pieces.total) -
                                               uint32_t{COPIER_HEADER_SIZE} * pieces.count);
        show_headline(frame, format_text(HEADLINE_PROTECTED_SFPRO_TO_MGD,
                                         static_cast<unsigned>(data / MBIT)));
        if (deal_pieces(frame, pair, files, pieces)) {
            floppy_follow_up(frame);
        }
    }
    frame_clean_up(frame);
}
