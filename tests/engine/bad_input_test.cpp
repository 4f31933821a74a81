// SPDX-License-Identifier: GPL-3.0-or-later
// Every operation on bad input: files too short for a header, sources that cannot be opened,
// targets that cannot be created, names too long. Each ends in its message and a clean frame,
// and no source is touched.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "engine/conversions.h"
#include "platform/ascii_case.h"
#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct OperationCase {
    const char* label;
    Operation operation;
    const char* selected;
    std::vector<const char*> sources; // the files it reads, all of the same length
    const char* first_output;         // the first file it creates
};

const OperationCase OPERATIONS[] = {
    {"copy", copy_file, "game.smc", {"game.smc"}, "game.smc"},
    {"protected deal", convert_protected_sfpro_to_mgd, "sfgame.smc", {"sfgame.smc"}, "sfgameA.078"},
    {"single sfpro", convert_single_sfpro_to_mgd, "sfgame.smc", {"sfgame.smc"}, "sfgame.040"},
    {"single mgd", convert_single_mgd_to_sfpro, "demo8.078", {"demo8.078"}, "demo8"},
    {"protected join",
     convert_protected_mgd_to_sfpro,
     "sf1234a.078",
     {"sf1234a.078", "sf1234b.078"},
     "sf1234"},
};

// Writes the case's sources with length bytes each; their contents, in order.
std::vector<Bytes> write_sources(const TempDir& dir, const OperationCase& operation,
                                 std::size_t length) {
    std::vector<Bytes> contents;
    uint32_t seed = 1;
    for (const char* name : operation.sources) {
        contents.push_back(patterned(length, seed++));
        write_bytes(dir / name, contents.back());
    }
    return contents;
}

void expect_sources_intact(const TempDir& dir, const OperationCase& operation,
                           const std::vector<Bytes>& contents) {
    for (std::size_t i = 0; i < contents.size(); ++i) {
        EXPECT_EQ(read_bytes(dir / operation.sources[i]), contents[i]) << operation.sources[i];
    }
}

// What each operation makes of sources of up to 513 bytes.
void expect_short_outputs(const TempDir& dir, const OperationCase& operation,
                          const std::vector<Bytes>& sources, std::size_t length) {
    const std::string label = operation.label;
    const Bytes after_header = slice(sources[0], 512, length);
    if (label == "copy") {
        EXPECT_EQ(read_bytes(dir / "out" / "game.smc"), sources[0]);
    } else if (label == "protected deal") {
        EXPECT_EQ(read_bytes(dir / "out" / "sfgameB.078"), after_header);
        EXPECT_EQ(read_bytes(dir / "out" / "sfgameA.078"), Bytes{});
        EXPECT_TRUE(fs::exists(dir / "out" / "sfgameA.078"));
    } else if (label == "single sfpro") {
        EXPECT_EQ(read_bytes(dir / "out" / "sfgame.040"), after_header);
        EXPECT_TRUE(fs::exists(dir / "out" / "sfgame.040"));
    } else if (label == "single mgd") {
        const Bytes out = read_bytes(dir / "out" / "demo8");
        EXPECT_EQ(slice(out, 0, 512), Bytes(512, 0)); // R of at most 513 gives 0 blocks
        EXPECT_EQ(slice(out, 512, length), sources[0]);
    } else {
        const Bytes out = read_bytes(dir / "out" / "sf1234");
        EXPECT_EQ(slice(out, 0, 6), (Bytes{0x00, 0x00, 0x00, 0x80, 0xDD, 0x02}));
        EXPECT_EQ(slice(out, 512, 2 * length), concat(sources[1], sources[0])); // B, then A
    }
}

TEST(BadInput, FilesShorterThanAHeaderAndJustBeyondIt) {
    for (const OperationCase& operation : OPERATIONS) {
        for (const std::size_t length : {0, 1, 511, 512, 513}) {
            SCOPED_TRACE(testing::Message() << operation.label << ", " << length << " bytes");
            TempDir dir;
            dir.make_dir("out");
            const std::vector<Bytes> sources = write_sources(dir, operation, length);
            RunSetup setup;
            setup.target_path = "out\\";
            const OperationRun run =
                run_operation(operation.operation, operation.selected, dir.path(), setup);
            EXPECT_EQ(boxes(run), std::vector<std::string>{});
            expect_short_outputs(dir, operation, sources, length);
            expect_sources_intact(dir, operation, sources);
            expect_clean_frame(run);
        }
    }
}

TEST(BadInput, SourcesThatCannotBeOpenedAreNamed) {
    for (const OperationCase& operation : OPERATIONS) {
        SCOPED_TRACE(operation.label);
        TempDir dir;
        // A directory under the source's name: listed by no file list, opened by nobody.
        for (const char* name : operation.sources) {
            dir.make_dir(name);
        }
        dir.make_dir("out");
        RunSetup setup;
        setup.target_path = "out\\";
        const OperationRun run =
            run_operation(operation.operation, operation.selected, dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{
                      ok_box(std::string("Can't open source file: ") + operation.sources[0] + ".",
                             "Reading Error")});
        for (const char* name : operation.sources) {
            EXPECT_TRUE(fs::is_directory(dir / name));
        }
        expect_clean_frame(run);
    }
}

TEST(BadInput, TargetsThatCannotBeCreatedAreNamed) {
    struct Where {
        const char* label;
        const char* target_path;
        const char* script;
    };
    const Where wheres[] = {
        {"missing directory", "nodir\\", ""},
        {"read-only file", "out\\", "answer yes\n"},
        {"read-only directory", "out\\", ""},
    };
    for (const Where& where : wheres) {
        for (const OperationCase& operation : OPERATIONS) {
            SCOPED_TRACE(testing::Message() << where.label << ", " << operation.label);
            TempDir dir;
            dir.make_dir("out");
            const std::vector<Bytes> sources = write_sources(dir, operation, 1000);
            const std::string label = where.label;
            std::vector<std::string> expected;
            if (label == "read-only file") {
                write_bytes(dir / "out" / operation.first_output, Bytes{1, 2, 3});
                fs::permissions(dir / "out" / operation.first_output, fs::perms::owner_read);
                expected.push_back(std::string(R"("Target file: out\\)") + operation.first_output +
                                   R"( exist. Overwrite? " "Message" MB_YESNO|MB_ICONQUESTION )"
                                   "-> yes");
            }
            if (label == "read-only directory") {
                fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_exec);
                // Whoever may write anyway (the superuser) cannot see this failure.
                const bool writable = std::ofstream(dir / "out" / "probe").is_open();
                fs::remove(dir / "out" / "probe");
                if (writable) {
                    fs::permissions(dir / "out", fs::perms::owner_all);
                    continue;
                }
            }
            expected.push_back(ok_box(std::string("Can't open target file: ") + where.target_path +
                                          operation.first_output + ".",
                                      "Writing Error"));
            RunSetup setup;
            setup.target_path = where.target_path;
            setup.script = where.script;
            const OperationRun run =
                run_operation(operation.operation, operation.selected, dir.path(), setup);
            EXPECT_EQ(boxes(run), expected);
            EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
            expect_sources_intact(dir, operation, sources);
            expect_clean_frame(run);
            fs::permissions(dir / "out", fs::perms::owner_all);
        }
    }
}

// A source cut short after its first block: its reads give 0 bytes while the end-of-file test,
// which compares position and length, never becomes true. The run must end all the same, and
// say that the source gave less than its length: the read failure, naming it.
TEST(BadInput, SourcesThatShrinkWhileTheyAreReadEndTheRunWithTheReadFailure) {
    struct Expected {
        const char* label;
        std::vector<std::pair<const char*, std::size_t>> outputs;
        const char* reported; // the join reads, and so checks, the B file first
    };
    const Expected expectations[] = {
        {"copy", {{"game.smc", 65280}}, "game.smc"},
        {"protected deal", {{"sfgameA.078", BLOCK_32K}, {"sfgameB.078", BLOCK_32K}}, "sfgame.smc"},
        {"single sfpro", {{"sfgame.040", 65280}}, "sfgame.smc"},
        {"single mgd", {{"demo8", 512 + 65280}}, "demo8.078"},
        {"protected join", {{"sf1234", 512 + BLOCK_32K}}, "sf1234b.078"},
    };
    const std::size_t length = 512 + 4 * 65280;
    for (std::size_t i = 0; i < std::size(OPERATIONS); ++i) {
        const OperationCase& operation = OPERATIONS[i];
        SCOPED_TRACE(operation.label);
        TempDir dir;
        dir.make_dir("out");
        write_sources(dir, operation, length);
        RunSetup setup;
        setup.target_path = "out\\";
        setup.draw = true;
        setup.hook_at = "#0000ff"; // the bar's first growth, after the first block
        setup.hook = [&] {
            for (const char* name : operation.sources) {
                fs::resize_file(dir / name, 0);
            }
        };
        const OperationRun run =
            run_operation(operation.operation, operation.selected, dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{ok_box(std::string("Can't read source file: ") +
                                                      expectations[i].reported + ".",
                                                  "Reading Error")});
        for (const auto& [name, size] : expectations[i].outputs) {
            EXPECT_EQ(read_bytes(dir / "out" / name).size(), size) << name;
        }
        expect_clean_frame(run);
    }
}

TEST(BadInput, NamesTooLongForTheWorkingNamesAreRefusedUntouched) {
    const std::string long_name = "averyveryverylongname.smc"; // 25 characters
    for (const OperationCase& operation : OPERATIONS) {
        SCOPED_TRACE(operation.label);
        TempDir dir;
        const Bytes source = patterned(1000, 1);
        write_bytes(dir / long_name, source);
        const OperationRun run = run_operation(operation.operation, long_name, dir.path());
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{ok_box("Cannot create target file: " + long_name +
                                                      ". There's something wrong with the filename",
                                                  "Message")});
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{long_name});
        EXPECT_EQ(read_bytes(dir / long_name), source);
        expect_clean_frame(run);
    }
}

TEST(BadInput, FullNamesTooLongForTheTextsAreRefusedUntouched) {
    // With the shortest output name (demo8) still beyond what the texts can hold.
    const std::string leaf = "averyveryveryveryverylongdirectorynamepart";
    const std::string deep = leaf + "\\";
    for (const OperationCase& operation : OPERATIONS) {
        SCOPED_TRACE(operation.label);
        TempDir dir;
        dir.make_dir(leaf);
        const std::vector<Bytes> sources = write_sources(dir, operation, 1000);
        RunSetup setup;
        setup.target_path = deep;
        const OperationRun run =
            run_operation(operation.operation, operation.selected, dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{ok_box(std::string("Cannot create target file: ") +
                                                      operation.first_output +
                                                      ". There's something wrong with the filename",
                                                  "Message")});
        EXPECT_TRUE(fs::is_empty(dir / leaf));
        expect_sources_intact(dir, operation, sources);
        expect_clean_frame(run);
    }
}

// The normal conversions: a 16 Mbit image cut short by another program after its third block
// keeps what was read, reports the read failure and, on a floppy, writes no Multi-GD index.
TEST(BadInput, ImagesThatShrinkInANormalConversionReportTheReadFailure) {
    const struct {
        const char* label;
        Operation operation;
        const char* source;
        std::size_t header; // the copier header in front of the source's data
        const char* output;
        std::size_t output_header;
    } rows[] = {
        {"to MGD", convert_sfpro_to_mgd, "sfbig.smc", 512, "sfbigA.078", 0},
        {"to SFPro", convert_mgd_to_sfpro, "sfbig.078", 0, "sfbig.1", 512},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        TempDir dir;
        TempDir floppy;
        const Bytes data = patterned(16 * MBIT_BYTES, 5);
        write_bytes(dir / row.source, row.header != 0 ? concat(foreign_header(), data) : data);
        RunSetup setup;
        setup.drives = {{'a', floppy.path().string()}};
        setup.target_path = "a:";
        setup.draw = true;
        // The blue bar's third growth, at 3 of the 16 Mbit read in blocks of 65000 bytes.
        const int third_edge =
            static_cast<int>(450.0 * (row.header + 3 * 65000) / (row.header + 16 * MBIT_BYTES));
        setup.hook_at = "rect 200 5 70 " + std::to_string(third_edge) + " 75 #0000ff";
        setup.hook = [&] { fs::resize_file(dir / row.source, row.header + 100000); };
        const OperationRun run = run_operation(row.operation, row.source, dir.path(), setup);
        EXPECT_EQ(boxes(run), std::vector<std::string>{
                                  ok_box(std::string("Can't read source file: ") + row.source + ".",
                                         "Reading Error")});
        const Bytes out = read_bytes(floppy / row.output);
        EXPECT_EQ(slice(out, row.output_header, out.size()), slice(data, 0, 3 * 65000));
        EXPECT_TRUE(run.multi_gd_calls.empty());
        expect_clean_frame(run);
    }
}

// A later output piece that would be the source itself: the run is refused before anything is
// created, naming that output, whether the target path is empty or names the current
// directory in other letters.
TEST(BadInput, ALaterOutputPieceThatIsTheSourceRefusesTheRun) {
    TempDir dir;
    const Bytes image = patterned(16 * MBIT_BYTES, 6);
    write_bytes(dir / "sfgame.2", image);
    const std::string written_out = ascii_lowered(dos_dir_of(dir.path()));
    for (const std::string& target_path : {std::string(), written_out}) {
        SCOPED_TRACE(target_path);
        RunSetup setup;
        setup.target_path = target_path;
        const OperationRun run = run_operation(convert_mgd_to_sfpro, "sfgame.2", dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{ok_box(
                      "Can't open target file: " + target_path + "sfgame.2.", "Writing Error")});
        EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"sfgame.2"});
        EXPECT_EQ(read_bytes(dir / "sfgame.2"), image);
        expect_clean_frame(run);
    }
}

} // namespace
