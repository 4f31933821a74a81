// SPDX-License-Identifier: GPL-3.0-or-later
// The fault matrix: every operation of the Convert dialog against a disk that fills at each
// point where its writing changes (nothing written, inside a copier header, at a block edge, at
// a piece edge, inside a later header, one byte before the end), a failed allocation, a failed
// compaction, and a source that vanishes, shrinks or grows between blocks. Each run must show
// the operation's own message and nothing else, end with its frame cleaned up (arrow cursor,
// empty status lines, and nothing left open once the program has ended: files, brushes, the
// device context, the transfer buffer), keep the progress bar inside its rectangle, and leave
// every source byte-identical (but for the bytes that Gold Finger could write).
#include "tests/faults/fault_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "multigd/multigd_file.h"
#include "resources/ids.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t HEADER = 512;
constexpr std::size_t MBIT = MBIT_BYTES;
constexpr std::size_t PIECE = 12 * MBIT; // ROM data of one SFPro output piece
constexpr std::size_t NORMAL_BLOCK = 65000;
constexpr std::size_t LARGE_BLOCK = 65280; // the copy and the Single conversions
constexpr std::size_t PROTECTED_BLOCK = BLOCK_32K;

struct Source {
    std::string name;
    Bytes bytes;
};

Bytes sfpro_image(std::size_t mbits, uint32_t seed) {
    return concat(foreign_header(), patterned(mbits * MBIT, seed));
}

// One operation: its sources in d:, and the user's actions that start it on them.
struct Operation {
    std::vector<Source> sources;
    std::string start;
};

enum class Op {
    SfproToMgd,
    SplitSfproToMgd,
    ProtectedSplitSfproToMgd,
    MgdToSfpro,
    ProtectedSfproToMgd,
    ProtectedMgdToSfpro,
    SingleSfproToMgd,
    SingleMgdToSfpro,
    Copy,
    GoldFinger,
    MultiGd
};

const Operation& operation(Op op) {
    static const std::map<Op, Operation> operations = {
        {Op::SfproToMgd, {{{"sfbig.smc", sfpro_image(9, 1)}}, "select 108 sfbig.smc\nclick 101\n"}},
        {Op::SplitSfproToMgd,
         {{{"sfspl.1", sfpro_image(1, 12)}, {"sfspl.2", sfpro_image(1, 13)}},
          "select 108 sfspl.1\nclick 101\n"}},
        {Op::ProtectedSplitSfproToMgd,
         {{{"sfspl.1", sfpro_image(1, 12)}, {"sfspl.2", sfpro_image(1, 13)}},
          "select 108 sfspl.1\nclick 116\n"}},
        {Op::MgdToSfpro,
         {{{"sfbiga.078", patterned(8 * MBIT, 2)}, {"sfbigb.078", patterned(5 * MBIT, 3)}},
          "select 108 sfbiga.078\nclick 101\n"}},
        {Op::ProtectedSfproToMgd,
         {{{"sfprot.smc", sfpro_image(2, 4)}}, "select 108 sfprot.smc\nclick 116\n"}},
        {Op::ProtectedMgdToSfpro,
         {{{"sfpaira.078", patterned(7 * MBIT, 5)}, {"sfpairb.078", patterned(7 * MBIT, 6)}},
          "select 108 sfpaira.078\nclick 116\n"}},
        {Op::SingleSfproToMgd,
         {{{"sfone.1", sfpro_image(1, 7)}}, "select 108 sfone.1\nclick 114\n"}},
        {Op::SingleMgdToSfpro,
         {{{"sfonea.078", patterned(MBIT, 8)}}, "select 108 sfonea.078\nclick 114\nanswer no\n"}},
        {Op::Copy,
         {{{"sfcopy.smc", sfpro_image(1, 9)}},
          "select 108 sfcopy.smc\nclick 106\ntype 102 c:\\\nclick 1\n"}},
        {Op::GoldFinger,
         {{{"sfgold.078", patterned(MBIT, 10)}},
          "select 108 sfgold.078\nclick 115\ntype 102 0123456789A4E0\nclick 1\nclick 103\n"}},
        {Op::MultiGd, {{{"sfmulti.078", patterned(MBIT, 11)}}, "click 103\nclick 1\n"}},
    };
    return operations.at(op);
}

// A change to one source after the first block.
enum class Change { None, Vanish, Shrink, Grow };

struct Row {
    const char* label;
    Op op;
    std::string faults; // script lines just before the operation starts
    Change change;
    std::string changed_source; // the source the change applies to
    std::vector<std::string> boxes;
    // Bytes that the operation writes into its first source (Gold Finger): position, value.
    std::vector<std::pair<std::size_t, uint8_t>> patched = {};
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string box(const std::string& text, const std::string& caption) {
    return quoted(text) + " " + quoted(caption) + " MB_ICONEXCLAMATION -> ok";
}

std::string write_failed(const std::string& name) {
    return box("Can't write target file: " + name + ". Insufficient disk space?", "Writing Error");
}
std::string header_failed(const std::string& name) {
    return box("Can't write target file: " + name + ".", "Writing Error");
}
std::string read_failed(const std::string& name) {
    return box("Can't read source file: " + name + ".", "Reading Error");
}
std::string open_failed(const std::string& name) {
    return box("Can't open source file: " + name + ".", "Reading Error");
}
std::string disk(std::size_t bytes) {
    return "fault disk " + std::to_string(bytes) + "\n";
}

const std::string gold_write_failed =
    box("Error Writing to disk. Insufficient disk space or write protected?", "Error");
const std::string multi_gd_failed =
    box("Cannot create Multi-GD. There's some problem with the disk.", "Problem");
const std::string no_memory = "Memory Allocation Error. Please release more memory.";
const std::string all_allocations_fail = "fault alloc 2\n";
const std::string compaction_finds_nothing = "fault compact 0\nfault alloc 1\n";
const std::string compaction_finds_ffff = "fault compact 65535\nfault alloc 1\n";

// A disk that takes only bytes more from the operation's start on.
Row fills(const char* label, Op op, std::size_t bytes, std::vector<std::string> boxes,
          std::vector<std::pair<std::size_t, uint8_t>> patched = {}) {
    return {label, op, disk(bytes), Change::None, "", std::move(boxes), std::move(patched)};
}
// Other platform faults, as script lines.
Row faulted(const char* label, Op op, std::string faults, std::vector<std::string> boxes) {
    return {label, op, std::move(faults), Change::None, "", std::move(boxes)};
}
// A change to one source after the first block.
Row changed(const char* label, Op op, Change change, std::string source,
            std::vector<std::string> boxes) {
    return {label, op, "", change, std::move(source), std::move(boxes)};
}

// Runs a row and checks what every row promises.
void check_row(const Row& row) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    TempDir other;
    const Operation& op = operation(row.op);
    std::map<std::string, Bytes> expected;
    for (const Source& source : op.sources) {
        dir.write(source.name, source.bytes);
        expected[source.name] = source.bytes;
    }
    for (const auto& [position, value] : row.patched) {
        expected[op.sources.front().name].at(position) = value;
    }
    const std::function<void()> change = [&] {
        const fs::path path = dir / row.changed_source;
        Bytes& kept = expected[row.changed_source];
        switch (row.change) {
        case Change::None:
            break;
        case Change::Vanish:
            fs::remove(path);
            expected.erase(row.changed_source);
            break;
        case Change::Shrink:
            kept.resize(kept.size() / 2);
            fs::resize_file(path, kept.size());
            break;
        case Change::Grow: {
            const Bytes more = patterned(MBIT, 99);
            kept.insert(kept.end(), more.begin(), more.end());
            write_bytes(path, kept);
            break;
        }
        }
    };
    const FaultRun run = run_with_fault(dir.path(), other.path(), row.faults + op.start,
                                        row.change == Change::None ? nullptr : change);
    EXPECT_EQ(run.result.error, "");
    EXPECT_EQ(run.changed, row.change != Change::None);
    EXPECT_EQ(messages_of(run), row.boxes);

    // The frame cleaned up: the arrow back, the status lines empty, and once the program has
    // ended nothing left open (files, brushes, the device context, the transfer buffer).
    std::vector<std::string> cursors;
    for (const std::string& line : run.lines) {
        if (line.rfind("cursor ", 0) == 0) {
            cursors.push_back(line);
        }
    }
    if (!cursors.empty()) {
        EXPECT_EQ(cursors.back(), "cursor arrow");
    }
    for (const int control : {CONVERT_STATUS_1, CONVERT_STATUS_2}) {
        const std::string status = last_status(run, control);
        EXPECT_TRUE(status == "\"\"" || status == "(unset)") << control << ": " << status;
    }
    EXPECT_TRUE(run.result.program_ended);
    EXPECT_EQ(run.result.left_open, "");
    for (const int edge : progress_edges(run)) {
        EXPECT_LE(edge, 450);
    }

    for (const auto& [name, bytes] : expected) {
        EXPECT_TRUE(read_bytes(dir / name) == bytes) << name << " changed";
    }
}

// Where the disk fills, for each operation, and what it says.
const std::vector<Row> disk_rows = {
    fills("normal SFPro to MGD, nothing written", Op::SfproToMgd, 0, {write_failed("sfbigA.078")}),
    fills("normal SFPro to MGD, at a block edge", Op::SfproToMgd, NORMAL_BLOCK,
          {write_failed("sfbigA.078")}),
    fills("normal SFPro to MGD, at the piece edge", Op::SfproToMgd, 8 * MBIT,
          {write_failed("sfbigB.078")}),
    fills("normal SFPro to MGD, one byte before the end", Op::SfproToMgd, 9 * MBIT - 1,
          {write_failed("sfbigB.078")}),

    fills("normal MGD to SFPro, nothing written", Op::MgdToSfpro, 0, {header_failed("sfbig.1")}),
    fills("normal MGD to SFPro, inside the first header", Op::MgdToSfpro, 100,
          {header_failed("sfbig.1")}),
    fills("normal MGD to SFPro, at a block edge", Op::MgdToSfpro, HEADER + NORMAL_BLOCK,
          {write_failed("sfbig.1")}),
    fills("normal MGD to SFPro, at the piece edge", Op::MgdToSfpro, HEADER + PIECE,
          {header_failed("sfbig.2")}),
    fills("normal MGD to SFPro, inside the later header", Op::MgdToSfpro, HEADER + PIECE + 100,
          {header_failed("sfbig.2")}),
    fills("normal MGD to SFPro, one byte before the end", Op::MgdToSfpro,
          2 * HEADER + 13 * MBIT - 1, {write_failed("sfbig.2")}),

    fills("Protected SFPro to MGD, nothing written", Op::ProtectedSfproToMgd, 0,
          {write_failed("sfprotB.078")}),
    fills("Protected SFPro to MGD, at a block edge", Op::ProtectedSfproToMgd, PROTECTED_BLOCK,
          {write_failed("sfprotA.078")}),
    fills("Protected SFPro to MGD, one byte before the end", Op::ProtectedSfproToMgd, 2 * MBIT - 1,
          {write_failed("sfprotA.078")}),

    fills("Protected MGD to SFPro, nothing written", Op::ProtectedMgdToSfpro, 0,
          {header_failed("sfpair.1")}),
    fills("Protected MGD to SFPro, inside the first header", Op::ProtectedMgdToSfpro, 100,
          {header_failed("sfpair.1")}),
    fills("Protected MGD to SFPro, at a block edge", Op::ProtectedMgdToSfpro,
          HEADER + PROTECTED_BLOCK, {write_failed("sfpair.1")}),
    fills("Protected MGD to SFPro, at the piece edge", Op::ProtectedMgdToSfpro, HEADER + PIECE,
          {header_failed("sfpair.2")}),
    fills("Protected MGD to SFPro, inside the later header", Op::ProtectedMgdToSfpro,
          HEADER + PIECE + 100, {header_failed("sfpair.2")}),
    fills("Protected MGD to SFPro, one byte before the end", Op::ProtectedMgdToSfpro,
          2 * HEADER + 14 * MBIT - 1, {write_failed("sfpair.2")}),

    fills("Single SFPro to MGD, nothing written", Op::SingleSfproToMgd, 0,
          {write_failed("sfoneA.078")}),
    fills("Single SFPro to MGD, at a block edge", Op::SingleSfproToMgd, LARGE_BLOCK,
          {write_failed("sfoneA.078")}),
    fills("Single SFPro to MGD, one byte before the end", Op::SingleSfproToMgd, MBIT - 1,
          {write_failed("sfoneA.078")}),

    fills("Single MGD to SFPro, nothing written", Op::SingleMgdToSfpro, 0,
          {header_failed("sfone.1")}),
    fills("Single MGD to SFPro, inside the header", Op::SingleMgdToSfpro, 100,
          {header_failed("sfone.1")}),
    fills("Single MGD to SFPro, at a block edge", Op::SingleMgdToSfpro, HEADER + LARGE_BLOCK,
          {write_failed("sfone.1")}),
    fills("Single MGD to SFPro, one byte before the end", Op::SingleMgdToSfpro, HEADER + MBIT - 1,
          {write_failed("sfone.1")}),

    fills("copy, nothing written", Op::Copy, 0, {write_failed("c:\\sfcopy.smc")}),
    fills("copy, at a block edge", Op::Copy, LARGE_BLOCK, {write_failed("c:\\sfcopy.smc")}),
    fills("copy, one byte before the end", Op::Copy, HEADER + MBIT - 1,
          {write_failed("c:\\sfcopy.smc")}),

    // Every byte of the code is tried, and each failure is told.
    fills("Gold Finger, nothing written", Op::GoldFinger, 0,
          std::vector<std::string>(3, gold_write_failed)),
    // The code 0123456789A4E0 writes 56 78 9A at ROM address 0x01234.
    fills("Gold Finger, after the first byte", Op::GoldFinger, 1,
          std::vector<std::string>(2, gold_write_failed), {{0x1234, 0x56}}),
    fills("Gold Finger, one byte before the end", Op::GoldFinger, 2, {gold_write_failed},
          {{0x1234, 0x56}, {0x1235, 0x78}}),
    // Each attempt to write the index is told, up to the program's limit of attempts.
    fills("Multi-GD, nothing written", Op::MultiGd, 0,
          std::vector<std::string>(MULTI_GD_WRITE_ATTEMPTS, multi_gd_failed)),
    fills("Multi-GD, inside its first line", Op::MultiGd, 3,
          std::vector<std::string>(MULTI_GD_WRITE_ATTEMPTS, multi_gd_failed)),
};

// Memory: every allocation fails, or the compaction that the retry relies on finds nothing.
const std::vector<Row> memory_rows = {
    faulted("normal SFPro to MGD, no memory", Op::SfproToMgd, all_allocations_fail,
            {box(no_memory, "Error!")}),
    faulted("normal MGD to SFPro, no memory", Op::MgdToSfpro, all_allocations_fail,
            {box(no_memory, "Error!")}),
    faulted(
        "Protected SFPro to MGD, no memory", Op::ProtectedSfproToMgd, "fault alloc 1\n",
        {box("Memory Allocation Error. Cannot allocate a 32K buffer, please release more memory.",
             "Error!")}),
    faulted("Protected MGD to SFPro, no memory", Op::ProtectedMgdToSfpro, "fault alloc 1\n",
            {box("Cannot allocate a 32K memory buffer. Please release more memory.", "Error")}),
    faulted("Single SFPro to MGD, no memory", Op::SingleSfproToMgd, all_allocations_fail,
            {box(no_memory, "Error")}),
    faulted("Single MGD to SFPro, no memory", Op::SingleMgdToSfpro, all_allocations_fail,
            {box(no_memory, "Erro")}),
    faulted("copy, no memory", Op::Copy, all_allocations_fail, {box(no_memory, "Error")}),

    faulted("normal SFPro to MGD, compaction finds nothing", Op::SfproToMgd,
            compaction_finds_nothing, {box(no_memory, "Error!")}),
    faulted("normal MGD to SFPro, compaction finds nothing", Op::MgdToSfpro,
            compaction_finds_nothing, {box(no_memory, "Error!")}),
    faulted("Single SFPro to MGD, compaction finds nothing", Op::SingleSfproToMgd,
            compaction_finds_nothing, {box(no_memory, "Error")}),
    faulted("Single MGD to SFPro, compaction finds nothing", Op::SingleMgdToSfpro,
            compaction_finds_nothing, {box(no_memory, "Erro")}),
    faulted("copy, compaction finds nothing", Op::Copy, compaction_finds_nothing,
            {box(no_memory, "Error")}),

    // 0xFFFF is the failure value of a read: a retry buffer of that size must still read.
    faulted("normal SFPro to MGD, compaction finds 0xFFFF", Op::SfproToMgd, compaction_finds_ffff,
            {}),
    faulted("normal MGD to SFPro, compaction finds 0xFFFF", Op::MgdToSfpro, compaction_finds_ffff,
            {}),
    faulted("Single SFPro to MGD, compaction finds 0xFFFF", Op::SingleSfproToMgd,
            compaction_finds_ffff, {}),
    faulted("Single MGD to SFPro, compaction finds 0xFFFF", Op::SingleMgdToSfpro,
            compaction_finds_ffff, {}),
    {"copy, compaction finds 0xFFFF", Op::Copy, compaction_finds_ffff, Change::None, "", {}},
};

// Sources changed while they are read. A file that vanishes while it is open is still read to
// its end; one that vanishes before it is opened cannot be opened. A source that gives fewer or
// more bytes than its length said ends with the operation's read failure message, and the bar
// stays inside its rectangle.
const std::vector<Row> change_rows = {
    changed("normal SFPro to MGD, the source shrinks", Op::SfproToMgd, Change::Shrink, "sfbig.smc",
            {read_failed("sfbig.smc")}),
    changed("normal MGD to SFPro, the first piece shrinks", Op::MgdToSfpro, Change::Shrink,
            "sfbiga.078", {read_failed("sfbiga.078")}),
    changed("Protected SFPro to MGD, the source shrinks", Op::ProtectedSfproToMgd, Change::Shrink,
            "sfprot.smc", {read_failed("sfprot.smc")}),
    changed("Protected MGD to SFPro, the B file shrinks", Op::ProtectedMgdToSfpro, Change::Shrink,
            "sfpairb.078", {read_failed("sfpairb.078")}),
    changed("Single SFPro to MGD, the source shrinks", Op::SingleSfproToMgd, Change::Shrink,
            "sfone.1", {read_failed("sfone.1")}),
    changed("Single MGD to SFPro, the source shrinks", Op::SingleMgdToSfpro, Change::Shrink,
            "sfonea.078", {read_failed("sfonea.078")}),
    changed("copy, the source shrinks", Op::Copy, Change::Shrink, "sfcopy.smc",
            {read_failed("sfcopy.smc")}),
    changed("Protected SFPro to MGD, the source vanishes", Op::ProtectedSfproToMgd, Change::Vanish,
            "sfprot.smc", {}),
    changed("Protected MGD to SFPro, the B file vanishes", Op::ProtectedMgdToSfpro, Change::Vanish,
            "sfpairb.078", {}),
    changed("Single SFPro to MGD, the source vanishes", Op::SingleSfproToMgd, Change::Vanish,
            "sfone.1", {}),
    changed("Single MGD to SFPro, the source vanishes", Op::SingleMgdToSfpro, Change::Vanish,
            "sfonea.078", {}),
    {"copy, the source vanishes", Op::Copy, "", Change::Vanish, "sfcopy.smc", {}},
    changed("normal SFPro to MGD, the source vanishes", Op::SfproToMgd, Change::Vanish, "sfbig.smc",
            {}),
    changed("normal SFPro to MGD, the source grows", Op::SfproToMgd, Change::Grow, "sfbig.smc",
            {read_failed("sfbig.smc")}),
    changed("normal MGD to SFPro, the first piece grows", Op::MgdToSfpro, Change::Grow,
            "sfbiga.078", {read_failed("sfbiga.078")}),
    changed("Protected SFPro to MGD, the source grows", Op::ProtectedSfproToMgd, Change::Grow,
            "sfprot.smc", {read_failed("sfprot.smc")}),
    changed("Protected MGD to SFPro, the B file grows", Op::ProtectedMgdToSfpro, Change::Grow,
            "sfpairb.078", {read_failed("sfpairb.078")}),
    changed("Single SFPro to MGD, the source grows", Op::SingleSfproToMgd, Change::Grow, "sfone.1",
            {read_failed("sfone.1")}),
    changed("Single MGD to SFPro, the source grows", Op::SingleMgdToSfpro, Change::Grow,
            "sfonea.078", {read_failed("sfonea.078")}),
    changed("copy, the source grows", Op::Copy, Change::Grow, "sfcopy.smc",
            {read_failed("sfcopy.smc")}),
    changed("normal SFPro to MGD, the later piece vanishes", Op::SplitSfproToMgd, Change::Vanish,
            "sfspl.2", {open_failed("sfspl.2")}),
    changed("Protected SFPro to MGD, the later piece vanishes", Op::ProtectedSplitSfproToMgd,
            Change::Vanish, "sfspl.2", {open_failed("sfspl.2")}),
    changed("normal MGD to SFPro, the later piece vanishes", Op::MgdToSfpro, Change::Vanish,
            "sfbigb.078", {open_failed("sfbigb.078")}),
};

TEST(FaultMatrix, DiskFillsAtEveryPointOfEachOperation) {
    for (const Row& row : disk_rows) {
        check_row(row);
    }
}

TEST(FaultMatrix, AllocationFailuresGiveEachOperationsMemoryMessage) {
    for (const Row& row : memory_rows) {
        check_row(row);
    }
}

TEST(FaultMatrix, SourcesChangedBetweenBlocks) {
    for (const Row& row : change_rows) {
        check_row(row);
    }
}

} // namespace
