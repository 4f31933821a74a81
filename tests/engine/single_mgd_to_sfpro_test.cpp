// SPDX-License-Identifier: GPL-3.0-or-later
// The Single conversion from MGD: a copier header for the one file, then all of it, named by
// the piece letter; the user's answer on following pieces goes into the header.
#include <gtest/gtest.h>

#include "engine/conversions.h"
#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs convert_single_mgd_to_sfpro on one source file at a time and checks the output name, the
// header, the copied data and the boxes shown. Answers are fed through the script of RunSetup in
// the order in which the boxes appear, and the transcript repeats each one behind its box.
// QUESTION is that box without the answer, so a test adds " -> yes" or " -> no" to it. The failure
// tests also fix how much of the output is left behind when a run stops early.
const std::string QUESTION = "\"Is there any file following this file?\" \"User Input\" MB_YESNO";

TEST(SingleMgdToSfpro, OutputNamesQuestionAndHeader) {
    struct Row {
        const char* source;
        std::size_t size;
        const char* answer; // nullptr: no question
        const char* output;
        Bytes header; // bytes 0 to 2
        const char* mbits;
    };
    // In these rows the question appears only when the base name ends in a lower-case letter from
    // a to d, which becomes the digit 1 to 4; the capital A of DEMO16A and the x of sfoddx are
    // plain parts of the name. A name with neither letter nor dot gets .pro, as the bare name
    // would be the source itself. The size byte is the size divided by 8192, rounded down: 300000
    // gives 36.
    const Row rows[] = {
        {"sf1234a.078", 4 * MBIT_BYTES, "yes", "sf1234.1", {0x40, 0x00, 0x40}, "[4M]"},
        {"sf1234a.078", 4 * MBIT_BYTES, "no", "sf1234.1", {0x40, 0x00, 0x00}, "[4M]"},
        {"sf1234b.078", MBIT_BYTES, "no", "sf1234.2", {0x10, 0x00, 0x00}, "[1M]"},
        {"sf1234c.078", MBIT_BYTES, "yes", "sf1234.3", {0x10, 0x00, 0x40}, "[1M]"},
        {"sf1234d.078", MBIT_BYTES, "no", "sf1234.4", {0x10, 0x00, 0x00}, "[1M]"},
        {"demo8.078", 8 * MBIT_BYTES, nullptr, "demo8", {0x80, 0x00, 0x00}, "[8M]"},
        {"romfile", MBIT_BYTES, nullptr, "romfile.pro", {0x10, 0x00, 0x00}, "[1M]"},
        {"romfila", MBIT_BYTES, "no", "romfil.1", {0x10, 0x00, 0x00}, "[1M]"},
        {"DEMO16A.078", MBIT_BYTES, nullptr, "DEMO16A", {0x10, 0x00, 0x00}, "[1M]"},
        // Never cut; more than 12 Mbit announces a following piece whatever the answer.
        {"sf1616a.078", 16 * MBIT_BYTES, "no", "sf1616.1", {0xC0, 0x00, 0x40}, "[16M]"},
        // Fits neither layout; the user chose SFPro.
        {"sfoddx.bin", 300000, nullptr, "sfoddx", {36, 0x00, 0x00}, "[2M]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        TempDir dir;
        const Bytes source = patterned(row.size, static_cast<uint32_t>(row.size));
        write_bytes(dir / row.source, source);
        RunSetup setup;
        // An answer is scripted only where a question is expected.
        if (row.answer != nullptr) {
            setup.script = std::string("answer ") + row.answer + "\n";
        }
        const OperationRun run =
            run_operation(convert_single_mgd_to_sfpro, row.source, dir.path(), setup);
        // An empty list for the rows without an answer also proves that the question was not
        // asked.
        const std::vector<std::string> expected_boxes =
            row.answer == nullptr ? std::vector<std::string>{}
                                  : std::vector<std::string>{QUESTION + " -> " + row.answer};
        EXPECT_EQ(boxes(run), expected_boxes);
        const Bytes out = read_bytes(dir / row.output);
        // The full size is expected even for the 16 Mbit source, whose size byte stops at 0xC0 (12
        // Mbit).
        ASSERT_EQ(out.size(), 512 + row.size);
        EXPECT_EQ(slice(out, 0, 3), row.header);
        EXPECT_EQ(slice(out, 3, 509), Bytes(509, 0));
        EXPECT_TRUE(slice(out, 512, row.size) == source);
        // The source and one output, so no second piece was made.
        EXPECT_EQ(entries(dir.path()).size(), 2u);
        EXPECT_EQ(status_texts(run, 117),
                  (std::vector<std::string>{std::string("\"Converting, MGD format ==> Super "
                                                        "Famicom Pro format. ") +
                                                row.mbits + " (SINGLE)\"",
                                            "\"\""}));
        expect_clean_frame(run);
    }
}

TEST(SingleMgdToSfpro, AnsweringThenDecliningTheOverwriteWritesNothing) {
    TempDir dir;
    write_bytes(dir / "sf1234a.078", patterned(MBIT_BYTES, 1));
    const Bytes old_output = patterned(700, 2);
    write_bytes(dir / "sf1234.1", old_output);
    RunSetup setup;
    // The order matters: the question about following files comes first and the overwrite question
    // second.
    setup.script = "answer yes\nanswer no\n";
    const OperationRun run =
        run_operation(convert_single_mgd_to_sfpro, "sf1234a.078", dir.path(), setup);
    EXPECT_EQ(boxes(run),
              (std::vector<std::string>{QUESTION + " -> yes",
                                        "\"Target file: sf1234.1 exist. Overwrite? \" \"Message\" "
                                        "MB_YESNO|MB_ICONQUESTION -> no"}));
    EXPECT_EQ(read_bytes(dir / "sf1234.1"), old_output);
    // Declining ends the run before the wait cursor is shown.
    EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
    expect_clean_frame(run);
}

TEST(SingleMgdToSfpro, ABufferThatCannotBeHadIsReportedWithItsOwnCaption) {
    TempDir dir;
    write_bytes(dir / "demo8.078", patterned(MBIT_BYTES, 1));
    RunSetup setup;
    setup.fail_allocations = 2;
    const OperationRun run =
        run_operation(convert_single_mgd_to_sfpro, "demo8.078", dir.path(), setup);
    // The caption is compared exactly as "Erro"; the opposite conversion shows the same message
    // with "Error", so the two expectations cannot share one string.
    EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(
                              "Memory Allocation Error. Please release more memory.", "Erro")});
    // The 512 bytes are the header, which is already written when the buffer is refused.
    EXPECT_EQ(read_bytes(dir / "demo8").size(), 512u);
    expect_clean_frame(run);
}

TEST(SingleMgdToSfpro, AFullDiskInTheHeaderOrInTheData) {
    struct Row {
        int64_t disk;
        const char* message;
        bool frame_started;
    };
    // With 100 bytes of room the 512-byte header itself does not fit, which gives the shorter
    // message and no wait cursor. With 1512 the header fits and the data fails after 1000 bytes,
    // which gives the message with the disk space hint.
    const Row rows[] = {
        {100, "Can't write target file: out\\demo8.", false},
        {512 + 1000, "Can't write target file: out\\demo8. Insufficient disk space?", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.disk);
        TempDir dir;
        dir.make_dir("out");
        const Bytes source = patterned(MBIT_BYTES, 1);
        write_bytes(dir / "demo8.078", source);
        RunSetup setup;
        setup.target_path = "out\\";
        setup.disk_left = row.disk;
        const OperationRun run =
            run_operation(convert_single_mgd_to_sfpro, "demo8.078", dir.path(), setup);
        EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(row.message, "Writing Error")});
        // The partial output is kept, filled up to the last byte the disk could take.
        EXPECT_EQ(read_bytes(dir / "out" / "demo8").size(), static_cast<std::size_t>(row.disk));
        EXPECT_EQ(cursor_lines(run).empty(), !row.frame_started);
        EXPECT_EQ(read_bytes(dir / "demo8.078"), source);
        expect_clean_frame(run);
    }
}

} // namespace
