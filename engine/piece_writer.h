// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a stream of blocks into an output that is cut into pieces of a fixed data size,
// each later piece created as the next piece name and, for SFPro pieces, begun with its own
// copier header.
#pragma once

#include <cstdint>
#include <string>

#include "engine/frame.h"
#include "engine/image_format.h"
#include "engine/output_names.h"

struct PieceOutput {
    OutputName name;   // piece_index -1: an output in one file, never cut
    uint32_t in_piece; // data bytes in the current piece, its header not counted
};

struct PieceCut {
    uint32_t limit;           // data bytes one piece holds
    bool header;              // every new piece begins with a copier header
    int16_t protected_marker; // P of those headers
};

inline constexpr PieceCut MGD_PIECES{MGD_PIECE_SIZE, false, 0};
inline constexpr PieceCut SFPRO_PIECES{SFPRO_PIECE_SIZE, true, 0};
inline constexpr PieceCut PROTECTED_SFPRO_PIECES{SFPRO_PIECE_SIZE, true, 1};

// Writes count bytes of the transfer buffer to the frame's first target, starting the next
// piece where the block crosses the piece limit; status line 2 then names source and the new
// piece. unwritten: the image data still to come after this block, so that a new piece's
// header announces the rest of the block plus all of it. False after the failure's message.
bool write_cut_block(Frame& frame, PieceOutput& output, const PieceCut& cut, const char* source,
                     UINT count, uint32_t unwritten);
