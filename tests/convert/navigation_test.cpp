// SPDX-License-Identifier: GPL-3.0-or-later
// Moving between drives and directories, the filter buttons and the selection guards.
#include <gtest/gtest.h>

#include "tests/convert/convert_run.h"

namespace {

// Scripts of clicks and selections go to run_convert, and the lines the run prints are compared
// with the expected labels, lists and message boxes. The fixture's directory appears to the dialog
// as the root of drive D, and a test can map another drive to a second directory. In the list the
// drives come first, then "[..]" below the root, "[\]", the subdirectories and the files that pass
// the filter. Indexes in the scripts and after sel= count from 0 in that order, so one more drive
// or directory in the tree shifts them.
class Navigation : public ::testing::Test {
  protected:
    // other.txt falls outside the SF*.* filter and so tells the two filter settings apart;
    // games/deep gives a second level to climb back from.
    void SetUp() override {
        dir.make_dir("games/deep");
        dir.write("sfone.smc", "1");
        dir.write("other.txt", "2");
        dir.write("games/sfa.078", "3");
        dir.write("games/sfb.078", "4");
    }
    // GoogleTest builds a new fixture object for each test, so a file added by one test does not
    // appear in the lists of another.
    TempDir dir;
};

TEST_F(Navigation, DoubleClickAndConvertEnterADirectoryAndSelectTheFirstEntry) {
    // These three actions must have the same effect on a directory; click 114 keeps the index
    // instead and has its own test below.
    for (const char* enter : {"dblclick 108", "click 101", "click 116"}) {
        const ScriptProcess run =
            run_convert(dir, std::string("select 108 [games]\n") + enter + "\nshow 108\n");
        ASSERT_EQ(run.exit_code, 0) << run.err;
        // The last label counts, because opening the dialog already prints one for the root.
        EXPECT_EQ(lines_starting(run.out, "text 200.113").back(), R"(text 200.113 "D:\\GAMES")")
            << enter;
        EXPECT_EQ(last_list(run.out), R"(list 200.108 sel=0 "[-c-]" "[-d-]" "[..]" "[\\]" )"
                                      R"("[deep]" "sfa.078" "sfb.078")")
            << enter;
    }
}

TEST_F(Navigation, ConvertSingleOnADirectoryKeepsTheOldIndex) {
    // "[games]" is entry 3 at the root; entry 3 of the new list is "[\]".
    ScriptProcess run = run_convert(dir, "select 108 [games]\nclick 114\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // rfind with position 0 is a prefix test: it gives 0 if the line starts with the text and npos
    // otherwise.
    EXPECT_EQ(last_list(run.out).rfind("list 200.108 sel=3 ", 0), 0u) << last_list(run.out);

    // From the last entry of a long list into a shorter one: nothing selected.
    dir.make_dir("games/deep/x");
    // In games the entry "[deep]" has index 4, after two drives, "[..]" and "[\]". Click 114 keeps
    // 4, which is "[x]" in deep. The list of x has only the indexes 0 to 3, so the second click
    // 114 leaves no selection.
    run = run_convert(dir, "select 108 [games]\ndblclick 108\nselect 108 [deep]\n"
                           "click 114\nselect 108 [x]\nshow 108\nclick 114\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(last_list(run.out), R"(list 200.108 sel=none "[-c-]" "[-d-]" "[..]" "[\\]")");
}

TEST_F(Navigation, RootParentAndDriveEntries) {
    TempDir other;
    other.write("sfz.smc", "z");
    const ScriptProcess run = run_convert(dir,
                                          "select 108 [games]\ndblclick 108\n"
                                          "select 108 [deep]\ndblclick 108\n"
                                          "select 108 [..]\ndblclick 108\n"
                                          "select 108 [deep]\ndblclick 108\n"
                                          "select 108 [\\]\ndblclick 108\n"
                                          "select 108 [-e-]\ndblclick 108\nshow 108\n",
                                          {"e=" + other.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> labels = lines_starting(run.out, "text 200.113");
    // Seven labels: one from the opening and one for each of the six double clicks. "[..]" goes up
    // one level, while "[\]" goes from the second level straight to the root.
    const std::vector<std::string> expected = {R"(text 200.113 "D:\\")",
                                               R"(text 200.113 "D:\\GAMES")",
                                               R"(text 200.113 "D:\\GAMES\\DEEP")",
                                               R"(text 200.113 "D:\\GAMES")",
                                               R"(text 200.113 "D:\\GAMES\\DEEP")",
                                               R"(text 200.113 "D:\\")",
                                               R"(text 200.113 "E:\\")"};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(last_list(run.out), R"(list 200.108 sel=0 "[-c-]" "[-d-]" "[-e-]" "[\\]" "sfz.smc")");
}

TEST_F(Navigation, AMissingDriveOrDirectoryChangesNothingAndSaysNothing) {
    // A file entry whose second character is '-' is taken for a drive entry: drive 'z'.
    dir.write("z-z.txt", "");
    dir.write("sf-q.smc", "");
    // Click 109 has to come first: z-z.txt is not listed under the SF*.* filter. No drive z is
    // mapped, so the change of drive fails.
    const ScriptProcess run =
        run_convert(dir, "click 109\nselect 108 z-z.txt\nclick 101\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box ").size(), 0u) << run.out;
    EXPECT_EQ(lines_starting(run.out, "text 200.113").back(), R"(text 200.113 "D:\\")");
}

TEST_F(Navigation, FilterButtonsListAllOrSfFilesWithNothingSelected) {
    // Entry 0 is selected before the filter changes, so that sel=none in the first list shows the
    // selection being dropped. Escape and menu 1050 close and reopen the dialog for the third
    // list.
    const ScriptProcess run = run_convert(
        dir, "show 110\nselect 108 #0\nclick 109\nshow 108\nshow 109\nshow 110\nclick 110\n"
             "show 108\nkey escape\nmenu 1050\nshow 108\nshow 110\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lists = lines_starting(run.out, "list 200.108");
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], R"(list 200.108 sel=none "[-c-]" "[-d-]" "[\\]" "[games]" "other.txt" )"
                        R"("sfone.smc")");
    EXPECT_EQ(lists[1], R"(list 200.108 sel=none "[-c-]" "[-d-]" "[\\]" "[games]" "sfone.smc")");
    // Every opening starts with the SF*.* filter.
    EXPECT_EQ(lists[2], lists[1]);
    // The prefix 200.1 matches both radio buttons, so their states come back in the order of the
    // four show commands.
    const std::vector<std::string> radios = lines_starting(run.out, "control 200.1");
    const std::vector<std::string> expected = {
        R"(control 200.110 "SF*.*" checked)", R"(control 200.109 "All files" checked)",
        R"(control 200.110 "SF*.*" unchecked)", R"(control 200.110 "SF*.*" checked)"};
    EXPECT_EQ(radios, expected);
}

TEST_F(Navigation, CommandsRefuseAMissingOrWrongSelection) {
    const std::string no_file =
        R"(box "No file selected. Please click on the filename first." "Error" )"
        "MB_ICONEXCLAMATION -> ok";
    const std::string directory =
        R"(box "The selected item is a directory. Please select a file." "Error" )"
        "MB_ICONEXCLAMATION -> ok";
    struct Row {
        const char* actions;
        std::string box;
    };
    // On a drive entry, click 115 gives the "No file selected" message, whereas 102, 104 and 106
    // give the directory message for the bracketed entries tried here.
    const Row rows[] = {
        {"click 101\n", no_file},
        {"click 114\n", no_file},
        {"click 116\n", no_file},
        {"click 102\n", no_file},
        {"click 115\n", no_file},
        {"select 108 [games]\nclick 102\n", directory},
        {"select 108 [-d-]\nclick 104\n", directory},
        {"select 108 [\\]\nclick 106\n", directory},
        {"select 108 [-d-]\nclick 115\n", no_file},
    };
    for (const Row& row : rows) {
        const ScriptProcess run = run_convert(dir, std::string(row.actions) + "show 108\n");
        ASSERT_EQ(run.exit_code, 0) << row.actions << run.err;
        EXPECT_EQ(lines_starting(run.out, "box "), std::vector<std::string>{row.box})
            << row.actions;
        // A refused command neither rebuilds the list nor opens anything.
        EXPECT_EQ(lines_starting(run.out, "open ").size(), 1u) << row.actions;
    }
}

} // namespace
