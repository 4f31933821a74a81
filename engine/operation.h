// One driver for every conversion and the copy. An operation is a row (how its sources are
// opened and skipped, how its blocks are routed, its buffer rule, its first header and its
// follow-up) and a plan that its naming rules fill for one run (the sources, the outputs, the
// total and the headline). The driver creates the outputs, runs the frame start, the block
// loop and the one clean-up sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame.h"
#include "engine/output_names.h"
#include "engine/piece_writer.h"
#include "engine/source_file.h"

// Where the blocks read from the sources go.
enum class Routing {
    Straight, // into the first output, cut into pieces when it is split
    Dealt,    // turn about into the B output and the A output, from B at each source's start
    Joined,   // read turn about from the B source and the A source into the first output
};

struct OperationRow {
    Transfer transfer;        // the transfer buffer's rule
    SourceOpen open;          // how a source is opened
    bool open_first;          // every source opened before the buffer, kept open to the end
    bool close_each;          // each source closed once it is read (else at the clean-up)
    uint32_t skipped;         // header bytes skipped at the start of every source
    Routing routing;          // where the blocks go
    PieceCut cut;             // how a split Straight or Joined output is cut
    bool first_header;        // a copier header begins the first output, before the frame
    int16_t protected_marker; // P of that header
    bool floppy_follow_up;    // the Multi-GD command after a run onto a floppy target path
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
};

// Runs one operation on dialog from its row and its plan, its outputs going to target_path.
void run_operation(HWND dialog, const std::string& target_path, const OperationRow& row,
                   const OperationPlan& plan);

// The block loop once the frame has started: true when every source was read and written.
bool transfer_blocks(Frame& frame, const OperationRow& row, const OperationPlan& plan,
                     PieceOutput& output);
