// SPDX-License-Identifier: GPL-3.0-or-later
// Writing blocks into an output cut into pieces, each later piece created under the next name.
#include "engine/piece_writer.h"

#include "engine/names.h"
#include "engine/target_files.h"

bool write_cut_block(Frame& frame, PieceOutput& output, const PieceCut& cut, const char* source,
                     UINT count, uint32_t unwritten) {
    Target& target = frame.targets[0];
    const bool split = output.name.piece_index >= 0;
    if (!split || output.in_piece + count <= cut.limit) {
        output.in_piece += count;
        return write_chunk(target.handle, target.full.c_str(), frame.buffer, count, frame.dialog) !=
               -1;
    }
    // The room left in the piece: 0 when the piece is exactly full.
    const auto room = static_cast<UINT>(cut.limit - output.in_piece);
    if (write_chunk(target.handle, target.full.c_str(), frame.buffer, room, frame.dialog) == -1) {
        return false;
    }
    if (!close_output(frame.dialog, target)) {
        return false;
    }
    output.name.name = next_piece_name(output.name.name, output.name.piece_index);
    target = create_target(frame.dialog, frame.target_path, output.name.name.c_str());
    if (target.handle == HFILE_ERROR) {
        return false;
    }
    if (cut.header) {
        const auto rest = static_cast<int32_t>(unwritten + (count - room));
        if (write_copier_header(rest, frame.dialog, target.handle, target.full.c_str(), 0,
                                cut.protected_marker) == -1) {
            return false;
        }
    }
    show_reading(frame, source, target.full.c_str());
    output.in_piece = count - room;
    return write_chunk(target.handle, target.full.c_str(), frame.buffer + room, count - room,
                       frame.dialog) != -1;
}
