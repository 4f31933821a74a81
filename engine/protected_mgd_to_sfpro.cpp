// The Protected join: the B file and the A file of a Protected pair read in 32 KiB blocks,
// turn about from the B file, and written behind a copier header into one SFPro image, cut
// into pieces NAME.1, NAME.2, ... of 12 Mbit when it is larger.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/conversions.h"
#include "engine/frame.h"
#include "engine/image_format.h"
#include "engine/messages.h"
#include "engine/names.h"
#include "engine/operation_texts.h"
#include "engine/output_names.h"
#include "engine/piece_writer.h"
#include "engine/target_guard.h"
#include "engine/texts.h"

namespace {

// Which slot of the frame's sources holds which file of the pair.
constexpr int FILE_A = 0;
constexpr int FILE_B = 1;

struct PairSources {
    std::string name[2]; // the A file and the B file
};

// Reads the pair turn about, from the B file, until both are at their end; then each file,
// the B file first, must have given all that its length promised.
void join(Frame& frame, PieceOutput& output, const PairSources& pair,
          const std::vector<SourceFile>& files, uint32_t total) {
    int turn = FILE_B;
    uint32_t done = 0;
    uint32_t read[2] = {0, 0};
    int empty_reads = 0;
    while (!source_at_end(frame.sources[FILE_A]) || !source_at_end(frame.sources[FILE_B])) {
        const int file = turn;
        turn = turn == FILE_B ? FILE_A : FILE_B;
        const int32_t count = read_block(frame, frame.sources[file], pair.name[file].c_str());
        if (count < 0) {
            return;
        }
        show_reading(frame, pair.name[file].c_str(), output.full.c_str());
        // Files that shrank while they were read would otherwise give nothing for ever.
        empty_reads = count == 0 ? empty_reads + 1 : 0;
        if (empty_reads == 2) {
            break;
        }
        read[file] += static_cast<uint32_t>(count);
        done += static_cast<uint32_t>(count);
        // After a cut the status line names the A source, whichever file gave the block.
        if (!write_cut_block(frame, output, PROTECTED_SFPRO_PIECES, pair.name[FILE_A].c_str(),
                             static_cast<UINT>(count), total - done)) {
            return;
        }
        draw_progress(frame, done, total);
    }
    if (source_read_whole(frame.dialog, files[FILE_B], 0, read[FILE_B])) {
        source_read_whole(frame.dialog, files[FILE_A], 0, read[FILE_A]);
    }
}

} // namespace

void convert_protected_mgd_to_sfpro(HWND dialog, const char* name) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const int letter = piece_letter_index(name);
    if (letter < 0) {
        const bool dotted = last_dot_position(name) != 0;
        MessageBox(dialog, dotted ? TEXT_NOT_A_PAIR_DOTTED : TEXT_NOT_A_PAIR_UNDOTTED,
                   CAPTION_ERROR, MB_ICONEXCLAMATION);
        return;
    }
    // Whichever of the letters 'a' to 'd' was selected, the pair is the 'a' and the 'b' file.
    const PairSources pair{
        {first_piece_name(name, letter, 'a'), first_piece_name(name, letter, 'b')}};
    const int32_t length_a = file_length(pair.name[FILE_A].c_str());
    const int32_t length_b = file_length(pair.name[FILE_B].c_str());
    if (length_a != length_b) {
        MessageBox(dialog, TEXT_PAIR_SIZES_DIFFER, CAPTION_ERROR, MB_ICONEXCLAMATION);
        return;
    }
    const uint32_t total = 2u * static_cast<uint32_t>(length_a);
    const auto named_total = static_cast<int32_t>(std::min<uint32_t>(total, INT32_MAX));
    PieceOutput output{sfpro_name_protected(name, named_total), "", 0};
    const std::vector<SourceFile> files{{pair.name[FILE_A], length_a},
                                        {pair.name[FILE_B], length_b}};
    if (refuse_outputs_over_sources(
            dialog, output_piece_names(output.name, total, PROTECTED_SFPRO_PIECES.limit), files)) {
        return;
    }

    Frame frame = frame_for(dialog);
    frame.targets[0] = create_target(dialog, output.name.name.c_str());
    if (frame.targets[0] == HFILE_ERROR) {
        return;
    }
    output.full = full_target_name(output.name.name);
    if (write_copier_header(named_total, dialog, frame.targets[0], output.full.c_str(), 0, 1) ==
        -1) {
        close_file(frame.targets[0]);
        return;
    }
    frame_start(frame);
    frame.sources[FILE_A] = open_source(dialog, pair.name[FILE_A].c_str(), SourceOpen::Kernel);
    if (frame.sources[FILE_A] != HFILE_ERROR) {
        frame.sources[FILE_B] = open_source(dialog, pair.name[FILE_B].c_str(), SourceOpen::Kernel);
    }
    if (frame.sources[FILE_B] != HFILE_ERROR &&
        obtain_transfer_buffer(frame, Transfer::ProtectedMgdToSfpro, total)) {
        show_headline(frame, format_text(HEADLINE_PROTECTED_MGD_TO_SFPRO,
                                         static_cast<unsigned>(total / MBIT)));
        join(frame, output, pair, files, total);
    }
    frame_clean_up(frame);
}
