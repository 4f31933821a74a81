// SPDX-License-Identifier: GPL-3.0-or-later
// Which conversion a file gets by its length, and the question and target-format dialog for a
// file of neither layout.
#include <gtest/gtest.h>

#include "tests/convert/convert_run.h"

namespace {

// The transcript's line for the question, without its answer; the tests append " -> yes" or " ->
// no". The transcript writes a line break as a backslash and an n, so the plain literal needs
// "\\n" where the raw one has "\n".
const char* const QUESTION =
    "box \"The file selected does not seem to be a doctor file.\\nThe file size is not "
    R"(multiples of 1 MBit.\n\nContinue the conversion?" "Incorrect file format" MB_YESNO)";

// Gives an empty string when no conversion was announced, so a row that expects a headline fails
// in the comparison instead of reading the front of an empty vector.
std::string headline(const ScriptProcess& run) {
    const std::vector<std::string> lines = lines_starting(run.out, "text 200.117 \"Conv");
    return lines.empty() ? std::string() : lines.front();
}

// A whole number of 131072 byte units (1 Mbit) counts as MGD, and 512 bytes more than that as
// Super Famicom Pro. So 512 alone is a header with 0M of data, while 131073 leaves a remainder of
// 1 and asks. An empty file asks too, although 0 is a multiple.
TEST(ConversionChoice, TheLengthChoosesTheConversion) {
    struct Row {
        uint32_t length;
        const char* headline; // "" for the question
    };
    const Row rows[] = {
        {512, R"(text 200.117 "Converting, Super Famicom Pro format ==> MGD format. [0M]")"},
        {512 + 131072,
         R"(text 200.117 "Converting, Super Famicom Pro format ==> MGD format. [1M]")"},
        {131072, R"(text 200.117 "Converting, MGD format ==> Super Famicom Pro format. [1M]")"},
        {0, ""},
        {131073, ""},
        {511, ""},
    };
    for (const Row& row : rows) {
        TempDir dir;
        dir.write("sfgame.bin", std::string(row.length, 'x'));
        // Only rows that lead to the question get an answer line in their script.
        const bool asks = row.headline[0] == 0;
        const ScriptProcess run = run_convert(
            dir, std::string("select 108 sfgame.bin\nclick 101\n") + (asks ? "answer no\n" : ""));
        ASSERT_EQ(run.exit_code, 0) << row.length << run.err;
        if (asks) {
            EXPECT_EQ(lines_starting(run.out, "box "),
                      std::vector<std::string>{std::string(QUESTION) + " -> no"})
                << row.length;
        } else {
            EXPECT_EQ(headline(run), row.headline) << row.length;
        }
    }
}

// 1000 bytes fit neither layout, so the user picks the target format. Adding a header gives 512 +
// 1000 = 1512 bytes; dropping one leaves 1000 - 512 = 488. Leaving the format dialog by button 2,
// Escape or the close box writes nothing, and command 114 must behave like 101.
TEST(ConversionChoice, NeitherLayoutAsksThenConvertsToTheChosenFormat) {
    struct Row {
        const char* actions;
        const char* command;
        const char* output; // "" when nothing is written
        std::size_t output_size;
    };
    const Row rows[] = {
        // "SFPro": MGD to SFPro, a header in front of all 1000 bytes.
        {"answer yes\nclick 602\n", "click 101", "sfodx", 512 + 1000},
        // "MGD": SFPro to MGD, the 488 bytes after a header, size class ".040".
        {"answer yes\nclick 603\n", "click 101", "sfodx.040", 488},
        {"answer yes\nclick 2\n", "click 101", "", 0},
        {"answer yes\nkey escape\n", "click 101", "", 0},
        {"answer yes\nclose\n", "click 101", "", 0},
        {"answer no\n", "click 101", "", 0},
        {"answer yes\nclick 602\n", "click 114", "sfodx", 512 + 1000},
        {"answer yes\nclick 603\n", "click 114", "sfodx.040", 488},
    };
    for (const Row& row : rows) {
        TempDir dir;
        const std::string source(1000, '\x5a');
        dir.write("sfodx.bin", source);
        const ScriptProcess run = run_convert(dir, std::string("select 108 sfodx.bin\n") +
                                                       row.command + "\n" + row.actions);
        ASSERT_EQ(run.exit_code, 0) << row.actions << run.err;
        // "answer " is seven characters long, so index 7 holds the first letter of the reply, y or
        // n.
        EXPECT_EQ(lines_starting(run.out, "box ").front(),
                  std::string(QUESTION) + (row.actions[7] == 'y' ? " -> yes" : " -> no"));
        EXPECT_EQ(dir.read("sfodx.bin"), source);
        // Counting the directory entries also catches a stray output under an unexpected name: one
        // file is the source alone, two are the source and its output.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            ++files;
        }
        if (row.output[0] == 0) {
            EXPECT_EQ(files, 1u) << row.actions;
            continue;
        }
        EXPECT_EQ(files, 2u) << row.actions;
        EXPECT_EQ(dir.read(row.output).size(), row.output_size) << row.actions;
    }
}

// Here the box offers only OK: Protected does not let the user continue with a target format of
// their choice.
TEST(ConversionChoice, ProtectedRefusesAFileOfNeitherLayout) {
    TempDir dir;
    dir.write("sfodx.bin", std::string(1000, 'q'));
    const ScriptProcess run = run_convert(dir, "select 108 sfodx.bin\nclick 116\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box "),
              std::vector<std::string>{
                  "box \"The file selected does not seem to be a doctor file. The file size "
                  R"(isn't a multiply of 1 Mbit." "Incorrect file format" MB_ICONHAND -> ok)"});
    // The list is still rebuilt with the same entry selected.
    EXPECT_EQ(last_list(run.out).rfind("list 200.108 sel=3 ", 0), 0u) << last_list(run.out);
}

TEST(ConversionChoice, AfterAConversionTheListIsRebuiltAndTheBarErased) {
    TempDir dir;
    dir.write("sfgame.smc", std::string(512 + 131072, 'g'));
    const ScriptProcess run = run_convert(dir, "select 108 sfgame.smc\nclick 101\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The new sfgame.040 sorts before the source and takes index 3, which was the source's before
    // the conversion; the selection stays at the index, not at the name.
    EXPECT_EQ(last_list(run.out),
              R"(list 200.108 sel=3 "[-c-]" "[-d-]" "[\\]" "sfgame.040" "sfgame.smc")");
    // This calls the script runner directly because run_convert has no way to pass --draw, so the
    // script must open the dialog with "menu 1050" itself. The first run left sfgame.040 behind,
    // hence the yes.
    const ScriptProcess drawn =
        run_kestrova_script(dir.path(), "menu 1050\nselect 108 sfgame.smc\nclick 101\nanswer yes\n",
                            {"--draw", "--drive", "d=" + dir.path().string()});
    ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
    const std::vector<std::string> rects = lines_starting(drawn.out, "rect 200 ");
    // The bar is erased by drawing its first rectangle again in white at the end; at least one
    // more rectangle must lie between the two.
    ASSERT_GE(rects.size(), 3u);
    EXPECT_EQ(rects.front(), "rect 200 5 70 450 75 #ff0000 #000000");
    EXPECT_EQ(rects.back(), "rect 200 5 70 450 75 #ffffff #ffffff");
}

} // namespace
