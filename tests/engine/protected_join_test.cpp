// SPDX-License-Identifier: GPL-3.0-or-later
// The Protected join: a pair read turn about from the B file behind Protected copier headers,
// cut at 12 Mbit; and the round trip through both Protected conversions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/conversions.h"
#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs convert_protected_mgd_to_sfpro in temporary directories and compares the files, message
// boxes and status texts it leaves with values worked out here. interleaved gives the expected
// data order, protected_header_start the expected first header bytes, and expect_header checks a
// written header against such bytes. The join tests write the pair by hand; the round-trip tests
// let convert_protected_sfpro_to_mgd deal it first, so there the two conversions must agree.
// PIECE_LIMIT is the most ROM data one output file holds: 0x180000 is 1572864 bytes, or 12 times
// 131072.
constexpr uint32_t PIECE_LIMIT = 0x180000;

// The first bytes of a Protected copier header for R data bytes still to come.
Bytes protected_header_start(uint32_t remaining) {
    // Strictly greater: exactly 12 Mbit still fits one file and is marked as the last piece.
    const bool more = remaining > PIECE_LIMIT;
    // The size byte counts units of 8192 bytes and is capped by the piece limit, so it is at most
    // 1572864 / 8192 = 192 (0xC0) and the cast loses nothing. With 16 Mbit to come the start is C0
    // 00 40 80 CC 00; for the 4 Mbit left after that piece it is 40 00 00 80 DD 02.
    return {static_cast<uint8_t>(std::min(remaining, PIECE_LIMIT) / 8192),
            0x00,
            static_cast<uint8_t>(more ? 0x40 : 0x00),
            0x80,
            static_cast<uint8_t>(more ? 0xCC : 0xDD),
            static_cast<uint8_t>(more ? 0x00 : 0x02)};
}

// A failed ASSERT here leaves only this helper, not the test that called it; it keeps the slices
// below from being compared on a file shorter than a header.
void expect_header(const Bytes& file, const Bytes& start) {
    ASSERT_GE(file.size(), 512u);
    EXPECT_EQ(slice(file, 0, 6), start);
    // The 6 checked bytes and these 506 zeros make up the whole 512-byte header.
    EXPECT_EQ(slice(file, 6, 506), Bytes(506, 0));
}

// The pair's blocks in the joined order: B, A, B, A, ...
Bytes interleaved(const Bytes& a, const Bytes& b) {
    // Both files advance by the same offset, so each pass adds one block of B and then the block
    // of A from the same position. Two blocks in each file give B0, A0, B1, A1.
    Bytes out;
    for (std::size_t at = 0; at < std::max(a.size(), b.size()); at += BLOCK_32K) {
        for (const Bytes* file : {&b, &a}) {
            const Bytes block = slice(*file, at, BLOCK_32K);
            out.insert(out.end(), block.begin(), block.end());
        }
    }
    return out;
}

TEST(ProtectedJoin, EitherMemberOfThePairGivesTheSameImage) {
    TempDir dir;
    const Bytes a = patterned(4 * MBIT_BYTES, 1);
    const Bytes b = patterned(4 * MBIT_BYTES, 2);
    write_bytes(dir / "sf1234a.078", a);
    write_bytes(dir / "sf1234b.078", b);
    // The c and d names are not on the disk: the selected name only has to end in a valid piece
    // letter, and the pair that is read is a and b each time.
    for (const char* selected : {"sf1234a.078", "sf1234b.078", "sf1234c.078", "sf1234d.078"}) {
        SCOPED_TRACE(selected);
        // Without this the output of the previous pass would still be there, and the run would
        // meet an existing target. On the first pass there is nothing to remove, which is not an
        // error.
        std::filesystem::remove(dir / "sf1234");
        const OperationRun run =
            run_operation(convert_protected_mgd_to_sfpro, selected, dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{});
        const Bytes out = read_bytes(dir / "sf1234");
        ASSERT_EQ(out.size(), 512u + 8 * MBIT_BYTES);
        expect_header(out, {0x80, 0x00, 0x00, 0x80, 0xDD, 0x02}); // R = 1048576
        // The count passed is larger than what is left after the header; slice stops at the end of
        // the data, so this compares everything behind the header.
        EXPECT_EQ(slice(out, 512, out.size()), interleaved(a, b));
        EXPECT_EQ(status_texts(run, 117),
                  (std::vector<std::string>{"\"Converting, MGD format ==> Super Famicom Pro "
                                            "format. [8M] (PROTECTED)\"",
                                            "\"\""}));
        // Only the first status text is compared. It names the B file because the joined data
        // starts with a block of B.
        EXPECT_EQ(status_texts(run, 119).front(),
                  "\"Reading sf1234b.078                 Generating sf1234\"");
        EXPECT_EQ(read_bytes(dir / "sf1234a.078"), a);
        EXPECT_EQ(read_bytes(dir / "sf1234b.078"), b);
        expect_clean_frame(run);
    }
}

TEST(ProtectedJoin, APairWithoutDotsJoinsIntoTheBareBaseName) {
    TempDir dir;
    // Two blocks per file are needed to tell the turn-about order B, A, B, A from B, B, A, A; with
    // one block each the two would look the same.
    const Bytes a = patterned(2 * BLOCK_32K, 1);
    const Bytes b = patterned(2 * BLOCK_32K, 2);
    write_bytes(dir / "sf1234a", a);
    write_bytes(dir / "sf1234b", b);
    const OperationRun run = run_operation(convert_protected_mgd_to_sfpro, "sf1234a", dir.path());
    EXPECT_EQ(boxes(run), std::vector<std::string>{});
    EXPECT_EQ(slice(read_bytes(dir / "sf1234"), 512, 4 * BLOCK_32K), interleaved(a, b));
    expect_clean_frame(run);
}

TEST(ProtectedJoin, NamesWithoutAPieceLetterAreRefusedBeforeAnythingIsCreated) {
    struct Row {
        const char* name;
        const char* message;
    };
    const char* dotted = "The filename is not in the format of SFxxxxA.XXX or SFxxxxB.XXX";
    const char* undotted = "The filename is not in the format of SFxxxxA.XXX and SFxxxxB.XXX";
    // Only a lower-case letter directly before the dot, or at the end of a name without one,
    // counts: the capital A, the byte 0xE1 and the a in the extension are all refused. A name that
    // starts with its dot gets the message for undotted names.
    const Row rows[] = {
        {"sf1234e.078", dotted}, {"SF1234A.078", dotted}, {"sf123\xe1.078", dotted},
        {"sf1234.a", dotted},    {"sf1234x", undotted},   {"sf1234", undotted},
        {".x", undotted},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        // A complete pair is present, so the refusal can only come from the selected name and not
        // from a missing file.
        write_bytes(dir / "sf1234a.078", patterned(BLOCK_32K, 1));
        write_bytes(dir / "sf1234b.078", patterned(BLOCK_32K, 2));
        const OperationRun run =
            run_operation(convert_protected_mgd_to_sfpro, row.name, dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(row.message, "Error")});
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"sf1234a.078", "sf1234b.078"}));
        // The refusal comes before the wait cursor is shown, so the transcript holds no cursor
        // lines at all.
        EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
        expect_clean_frame(run);
    }
}

TEST(ProtectedJoin, MembersOfDifferentSizesAreRefused) {
    // Size 0 stands for a B file that is not there: it is reported as a size mismatch, not as a
    // failure to open. The last size shows that a single extra byte is enough to refuse the pair.
    for (const std::size_t b_size : {std::size_t{0}, 2 * MBIT_BYTES, 4 * MBIT_BYTES + 1}) {
        SCOPED_TRACE(b_size);
        TempDir dir;
        write_bytes(dir / "sf1234a.078", patterned(4 * MBIT_BYTES, 1));
        if (b_size > 0) {
            write_bytes(dir / "sf1234b.078", patterned(b_size, 2));
        }
        // Taken before the run, so the later comparison shows that no output was created, whether
        // or not B exists.
        const std::vector<std::string> before = entries(dir.path());
        const OperationRun run =
            run_operation(convert_protected_mgd_to_sfpro, "sf1234a.078", dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(
                                  "The size of disk A should be equal to disk B.", "Error")});
        EXPECT_EQ(entries(dir.path()), before);
        expect_clean_frame(run);
    }
}

// With both members absent their sizes count as equal, so the size check lets them through and a
// header for 0 data bytes is written: size byte 0, no following piece. Only then does opening A
// fail. The c file that was selected exists but is not used as a source.
TEST(ProtectedJoin, NeitherMemberPresentGivesAHeaderForNothingThenTheOpenFailure) {
    TempDir dir;
    write_bytes(dir / "sf1234c.078", patterned(BLOCK_32K, 3));
    const OperationRun run =
        run_operation(convert_protected_mgd_to_sfpro, "sf1234c.078", dir.path());
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              ok_box("Can't open source file: sf1234a.078.", "Reading Error")});
    const Bytes out = read_bytes(dir / "sf1234");
    ASSERT_EQ(out.size(), 512u);
    expect_header(out, {0x00, 0x00, 0x00, 0x80, 0xDD, 0x02});
    expect_clean_frame(run);
}

TEST(ProtectedJoin, AMemberThatVanishesAfterTheHeaderIsNamed) {
    TempDir dir;
    write_bytes(dir / "sf1234a.078", patterned(BLOCK_32K, 1));
    write_bytes(dir / "sf1234b.078", patterned(BLOCK_32K, 2));
    RunSetup setup;
    setup.hook_at = "cursor wait";
    // B has to be there when the sizes are compared, or the run would stop at the size mismatch;
    // removing it at the wait cursor reaches the later open failure instead.
    setup.hook = [&] { std::filesystem::remove(dir / "sf1234b.078"); };
    const OperationRun run =
        run_operation(convert_protected_mgd_to_sfpro, "sf1234a.078", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              ok_box("Can't open source file: sf1234b.078.", "Reading Error")});
    EXPECT_EQ(read_bytes(dir / "sf1234").size(), 512u);
    expect_clean_frame(run);
}

TEST(ProtectedJoin, ABufferThatCannotBeHadLeavesTheHeaderOnly) {
    TempDir dir;
    write_bytes(dir / "sf1234a.078", patterned(BLOCK_32K, 1));
    write_bytes(dir / "sf1234b.078", patterned(BLOCK_32K, 2));
    RunSetup setup;
    setup.fail_allocations = 1;
    const OperationRun run =
        run_operation(convert_protected_mgd_to_sfpro, "sf1234b.078", dir.path(), setup);
    EXPECT_EQ(boxes(run),
              std::vector<std::string>{ok_box(
                  "Cannot allocate a 32K memory buffer. Please release more memory.", "Error")});
    // The header is written before the buffer is requested, so the failed run leaves a file of
    // exactly 512 bytes behind.
    EXPECT_EQ(read_bytes(dir / "sf1234").size(), 512u);
    expect_clean_frame(run);
}

// Two files of 8 Mbit make 16 Mbit, which is over the limit, so the output is numbered and a
// second piece is needed. The existing sf1234.2 brings up the overwrite question only at the cut,
// when the first piece is already complete.
TEST(ProtectedJoin, DecliningTheNextPieceKeepsTheFullFirstPiece) {
    TempDir dir;
    const Bytes a = patterned(8 * MBIT_BYTES, 1);
    const Bytes b = patterned(8 * MBIT_BYTES, 2);
    write_bytes(dir / "sf1234a.078", a);
    write_bytes(dir / "sf1234b.078", b);
    const Bytes old_second = patterned(100, 3);
    write_bytes(dir / "sf1234.2", old_second);
    RunSetup setup;
    setup.script = "answer no\n";
    const OperationRun run =
        run_operation(convert_protected_mgd_to_sfpro, "sf1234a.078", dir.path(), setup);
    EXPECT_EQ(boxes(run),
              std::vector<std::string>{"\"Target file: sf1234.2 exist. Overwrite? \" \"Message\" "
                                       "MB_YESNO|MB_ICONQUESTION -> no"});
    const Bytes first = read_bytes(dir / "sf1234.1");
    ASSERT_EQ(first.size(), 512u + PIECE_LIMIT);
    // The limit is 48 blocks of 32K, so the cut falls between blocks, after 24 from each file.
    EXPECT_EQ(slice(first, 512, PIECE_LIMIT), slice(interleaved(a, b), 0, PIECE_LIMIT));
    EXPECT_EQ(read_bytes(dir / "sf1234.2"), old_second);
    expect_clean_frame(run);
}

// SFPro image -> Protected pair -> SFPro image, for every size from 1 to 32 Mbit: the ROM data
// comes back whole, cut at 12 Mbit, each piece's header written for the data still to come.
TEST(ProtectedRoundTrip, GivesTheSameRomDataFrom1To32Mbit) {
    for (std::size_t mbits = 1; mbits <= 32; ++mbits) {
        SCOPED_TRACE(testing::Message() << mbits << " Mbit");
        TempDir dir;
        // The seed changes with the size, so data from one size cannot pass for that of another.
        const Bytes rom = patterned(mbits * MBIT_BYTES, static_cast<uint32_t>(mbits));
        write_bytes(dir / "sfrt.smc", concat(foreign_header(), rom));
        const OperationRun dealt =
            run_operation(convert_protected_sfpro_to_mgd, "sfrt.smc", dir.path());
        ASSERT_EQ(boxes(dealt), std::vector<std::string>{});
        // The file list shows the pair in lower case.
        const OperationRun joined =
            run_operation(convert_protected_mgd_to_sfpro, "sfrtb.078", dir.path());
        ASSERT_EQ(boxes(joined), std::vector<std::string>{});
        expect_clean_frame(joined);

        const auto total = static_cast<uint32_t>(rom.size());
        std::vector<std::string> names;
        if (total <= PIECE_LIMIT) {
            names = {"sfrt"};
        } else {
            // A piece exists only if data starts in it: 24 Mbit gives two names, since 2 * 1572864
            // is the whole size, and 32 Mbit gives three. The suffix counts from 1.
            for (uint32_t piece = 0; piece * PIECE_LIMIT < total; ++piece) {
                names.push_back("sfrt." + std::to_string(piece + 1));
            }
        }
        Bytes data;
        for (std::size_t piece = 0; piece < names.size(); ++piece) {
            SCOPED_TRACE(names[piece]);
            const Bytes file = read_bytes(dir / names[piece]);
            // Counts this piece and everything after it, as the header does. For 32 Mbit the three
            // values are 32, 20 and 8 Mbit, so the first two headers announce another piece.
            const uint32_t remaining = total - static_cast<uint32_t>(piece) * PIECE_LIMIT;
            ASSERT_EQ(file.size(), 512u + std::min(remaining, PIECE_LIMIT));
            expect_header(file, protected_header_start(remaining));
            data.insert(data.end(), file.begin() + 512, file.end());
        }
        EXPECT_TRUE(data == rom);
        std::vector<std::string> expected_entries = names;
        // The dealt pair keeps its capital letters on disk although it was selected in lower case,
        // and it remains after the join.
        expected_entries.insert(expected_entries.end(), {"sfrt.smc", "sfrtA.078", "sfrtB.078"});
        std::sort(expected_entries.begin(), expected_entries.end());
        EXPECT_EQ(entries(dir.path()), expected_entries);
        if (names.size() > 1) {
            // After a cut the status names the A file and the new piece.
            const std::vector<std::string> status = status_texts(joined, 119);
            // A piece is 48 blocks, an even number taken in turn from B and A, so the last block
            // before a cut comes from A.
            EXPECT_NE(std::find(status.begin(), status.end(),
                                "\"Reading sfrta.078                 Generating sfrt.2\""),
                      status.end());
        }
    }
}

// The expected bytes are written out instead of taken from protected_header_start, so a mistake in
// that helper cannot hide one in the conversion. The sizes cover an exact fit at 12 Mbit, a short
// last piece, a full last piece (24 Mbit, 0xC0 but no 0x40) and a middle piece.
TEST(ProtectedRoundTrip, HeadersOfTheCutPiecesByteForByte) {
    struct Row {
        std::size_t mbits;
        std::vector<Bytes> headers;
    };
    const Row rows[] = {
        {12, {{0xC0, 0x00, 0x00, 0x80, 0xDD, 0x02}}},
        {16, {{0xC0, 0x00, 0x40, 0x80, 0xCC, 0x00}, {0x40, 0x00, 0x00, 0x80, 0xDD, 0x02}}},
        {24, {{0xC0, 0x00, 0x40, 0x80, 0xCC, 0x00}, {0xC0, 0x00, 0x00, 0x80, 0xDD, 0x02}}},
        {32,
         {{0xC0, 0x00, 0x40, 0x80, 0xCC, 0x00},
          {0xC0, 0x00, 0x40, 0x80, 0xCC, 0x00},
          {0x80, 0x00, 0x00, 0x80, 0xDD, 0x02}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mbits);
        TempDir dir;
        write_bytes(dir / "sfhd.smc",
                    concat(foreign_header(), patterned(row.mbits * MBIT_BYTES, 5)));
        run_operation(convert_protected_sfpro_to_mgd, "sfhd.smc", dir.path());
        run_operation(convert_protected_mgd_to_sfpro, "sfhda.078", dir.path());
        for (std::size_t piece = 0; piece < row.headers.size(); ++piece) {
            // A single header means the image was not cut, and the output then has no number.
            const std::string name =
                row.headers.size() == 1 ? "sfhd" : "sfhd." + std::to_string(piece + 1);
            SCOPED_TRACE(name);
            expect_header(read_bytes(dir / name), row.headers[piece]);
        }
    }
}

} // namespace
