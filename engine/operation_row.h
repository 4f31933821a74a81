// SPDX-License-Identifier: GPL-3.0-or-later
// What an operation is: a row (how its sources are opened and skipped, how its blocks are
// routed, how it sizes its transfer buffer, its first header and its follow-up) and a plan that
// its naming rules fill for one run (the sources, the outputs, the total and the headline).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/output_names.h"
#include "engine/piece_writer.h"
#include "engine/source_file.h"
#include "engine/sources.h"
#include "engine/transfer_buffer.h"

// Where the blocks read from the sources go.
enum class Routing {
    Straight, // into the first output, cut into pieces when it is split
    Dealt,    // turn about into the B output and the A output, from B at each source's start
    Joined,   // read turn about from the B source and the A source into the first output
};

// An output that is never cut.
inline constexpr PieceCut UNCUT{0, false, 0};

struct OperationRow {
    // How the transfer buffer is sized, and the message when it cannot be had.
    TransferBufferRule buffer;
    // How a source is opened.
    SourceOpen open = SourceOpen::Kernel;
    // Every source opened before the buffer and kept open to the end.
    bool open_first = false;
    // Each source closed once it is read (else at the clean-up).
    bool close_each = false;
    // Header bytes skipped at the start of every source.
    uint32_t skipped = 0;
    // Where the blocks go.
    Routing routing = Routing::Straight;
    // How a split Straight or Joined output is cut.
    PieceCut cut = UNCUT;
    // A copier header begins the first output, before the frame, with P of protected_marker.
    bool first_header = false;
    int16_t protected_marker = 0;
    // The Multi-GD command after a run onto a floppy target path.
    bool floppy_follow_up = false;
};

// Which of a pair's files a Dealt output or a Joined source is.
inline constexpr int PAIR_A = 0;
inline constexpr int PAIR_B = 1;

struct OperationPlan {
    // Read in order (Joined: the A file, then the B file); at most two when opened first.
    std::vector<SourceFile> sources;
    // Created in order before the frame (Dealt: A, then B); one or two.
    std::vector<OutputName> outputs;
    uint32_t total = 0;             // the bar's denominator and the buffer's total
    int32_t header_remaining = 0;   // R of the first header
    int16_t continuation = 0;       // C of the first header
    const char* headline = nullptr; // status line 1: a format of one %u ...
    unsigned mbits = 0;             // ... filled with this
    bool headline_names = false;    // or a format of the source and the first target's names
    // A piece that exists but could not be opened or measured while the pieces were counted:
    // the run ends before anything is created ("" when every piece could be).
    std::string unreadable;
};
