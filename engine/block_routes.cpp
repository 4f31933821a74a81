// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's block loop: each source opened (or taken open), its header skipped, its blocks
// read, routed and written with the bar grown after each, and its length checked at its end.
#include "engine/block_routes.h"

#include "engine/sources.h"
#include "engine/target_files.h"
#include "engine/texts.h"
#include "resources/texts.h"

namespace {

// What the loop carries from block to block.
struct Progress {
    uint32_t done = 0; // bytes counted for the bar: data read plus the skipped headers
};

// A block from handle straight into the first output, cut where it crosses a piece limit.
int32_t straight_block(Frame& frame, const OperationPlan& plan, PieceOutput& output,
                       const OperationRow& row, HFILE handle, const char* name,
                       Progress& progress) {
    const int32_t count = read_block(frame, handle, name);
    if (count <= 0) {
        return count;
    }
    progress.done += static_cast<uint32_t>(count);
    if (!write_cut_block(frame, output, row.cut, name, static_cast<UINT>(count),
                         plan.total - progress.done)) {
        return -1;
    }
    return count;
}

// One block from handle into one output of the pair: the count moved, or -1 after a message.
int32_t deal_block(Frame& frame, int file, HFILE handle, const char* name, Progress& progress) {
    const Target& target = frame.targets[file];
    show_reading(frame, name, target.full.c_str());
    const int32_t count = read_block(frame, handle, name);
    if (count < 0) {
        return -1;
    }
    progress.done += static_cast<uint32_t>(count);
    if (write_chunk(target.handle, target.full.c_str(), frame.buffer, static_cast<UINT>(count),
                    frame.dialog) == -1) {
        return -1;
    }
    return count;
}

// Reads one source to its end and checks that it gave all that its length promised.
bool transfer_source(Frame& frame, const OperationRow& row, const OperationPlan& plan,
                     PieceOutput& output, const SourceFile& source, Progress& progress) {
    const char* name = source.name.c_str();
    HFILE& handle = frame.sources[0];
    if (!row.open_first) {
        handle = open_source(frame.dialog, name, row.open);
        if (handle == HFILE_ERROR) {
            return false;
        }
    }
    if (row.routing == Routing::Straight) {
        show_reading(frame, name, frame.targets[0].full.c_str());
    }
    if (row.skipped != 0) {
        if (_llseek(handle, static_cast<LONG>(row.skipped), 0) == -1) {
            show_named_message(frame.dialog, TEXT_CANT_READ_SOURCE, name, CAPTION_READING_ERROR,
                               MB_ICONEXCLAMATION);
            return false;
        }
        progress.done += row.skipped;
    }
    const uint32_t start = progress.done;
    while (!source_at_end(handle)) {
        int32_t count = 0;
        if (row.routing == Routing::Straight) {
            count = straight_block(frame, plan, output, row, handle, name, progress);
        } else {
            count = deal_block(frame, PAIR_B, handle, name, progress);
            // After a source that ended with a block for B this moves nothing.
            if (count > 0 && deal_block(frame, PAIR_A, handle, name, progress) < 0) {
                return false;
            }
        }
        if (count < 0) {
            return false;
        }
        // A source shorter than its header, or one that shrank, gives nothing more.
        if (count == 0) {
            break;
        }
        draw_progress(frame, progress.done, plan.total);
    }
    if (!source_read_whole(frame.dialog, source, row.skipped, progress.done - start)) {
        return false;
    }
    if (row.close_each) {
        close_file(handle);
    }
    return true;
}

// Reads the pair turn about, from the B file, until both are at their end; then each file,
// the B file first, must have given all that its length promised.
bool join_sources(Frame& frame, const OperationRow& row, const OperationPlan& plan,
                  PieceOutput& output) {
    int turn = PAIR_B;
    Progress progress;
    uint32_t read[2] = {0, 0};
    int empty_reads = 0;
    while (!source_at_end(frame.sources[PAIR_A]) || !source_at_end(frame.sources[PAIR_B])) {
        const int file = turn;
        turn = turn == PAIR_B ? PAIR_A : PAIR_B;
        const char* name = plan.sources[file].name.c_str();
        const int32_t count = read_block(frame, frame.sources[file], name);
        if (count < 0) {
            return false;
        }
        show_reading(frame, name, frame.targets[0].full.c_str());
        // Files that shrank while they were read would otherwise give nothing for ever.
        empty_reads = count == 0 ? empty_reads + 1 : 0;
        if (empty_reads == 2) {
            break;
        }
        read[file] += static_cast<uint32_t>(count);
        progress.done += static_cast<uint32_t>(count);
        // After a cut the status line names the A source, whichever file gave the block.
        if (!write_cut_block(frame, output, row.cut, plan.sources[PAIR_A].name.c_str(),
                             static_cast<UINT>(count), plan.total - progress.done)) {
            return false;
        }
        draw_progress(frame, progress.done, plan.total);
    }
    return source_read_whole(frame.dialog, plan.sources[PAIR_B], 0, read[PAIR_B]) &&
           source_read_whole(frame.dialog, plan.sources[PAIR_A], 0, read[PAIR_A]);
}

} // namespace

bool transfer_blocks(Frame& frame, const OperationRow& row, const OperationPlan& plan,
                     PieceOutput& output) {
    if (row.routing == Routing::Joined) {
        return join_sources(frame, row, plan, output);
    }
    Progress progress;
    for (const SourceFile& source : plan.sources) {
        if (!transfer_source(frame, row, plan, output, source, progress)) {
            return false;
        }
    }
    return true;
}
