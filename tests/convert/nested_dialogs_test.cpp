// SPDX-License-Identifier: GPL-3.0-or-later
// Multi-GD and Gold Finger as the Convert dialog runs them, and the Multi-GD run nested in a
// conversion onto a floppy.
#include <gtest/gtest.h>

#include "tests/convert/convert_run.h"

namespace {

// Checks which dialogs open on top of the Convert dialog and what they leave behind, in the
// printed lines and in the files on disk. A conversion to drive a: goes on into the Multi-GD
// dialog, which writes the MULTI-GD index there; other targets must not open it. The last two
// tests start Multi-GD and Gold Finger by their buttons and look at how each treats the selection.
TEST(NestedDialogs, AConversionOntoAFloppyEndsWithTheMultiGdDialogInsideIt) {
    TempDir dir;
    TempDir floppy;
    floppy.write("SFOLD.048", "old");
    dir.write("sfnew.smc", std::string(512 + 4 * 131072, 'n'));
    // Click 105 sets the target path first. The final click 1 goes to dialog 300, which the
    // conversion has opened by then.
    const ScriptProcess run = run_convert(dir,
                                          "click 105\ntype 102 a:\nclick 1\n"
                                          "select 108 sfnew.smc\nclick 101\nshow 102\nclick 1\n",
                                          {"a=" + floppy.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The index dialog opens before the conversion's clean-up has emptied the status lines.
    const std::size_t opened = run.out.find("open 300 ");
    const std::size_t cleared = run.out.find("text 200.117 \"\"");
    ASSERT_NE(opened, std::string::npos) << run.out;
    EXPECT_LT(opened, cleared);
    EXPECT_NE(run.out.find("list 300.102 sel=none \"SFNEW\" \"SFOLD\""), std::string::npos)
        << run.out;
    // SFOLD was on the floppy before the conversion, so the index covers the disk's contents and
    // not just the new file. Names lose their extension, and each ends with CR LF.
    EXPECT_EQ(floppy.read("MULTI-GD"), "SFNEW\r\nSFOLD\r\n");
    EXPECT_EQ(floppy.read("sfnew.048").size(), 4u * 131072);
}

TEST(NestedDialogs, AConversionElsewhereRunsNoMultiGd) {
    TempDir dir;
    TempDir other;
    dir.make_dir("out");
    dir.write("sfnew.smc", std::string(512 + 4 * 131072, 'n'));
    // An empty path writes beside the source, a name writes to that subdirectory and e: to the
    // mapped drive. The three outputs do not collide, so their sizes can be checked after the
    // loop.
    for (const char* path : {"", "out", "e:"}) {
        const ScriptProcess run = run_convert(dir,
                                              std::string("click 105\ntype 102 \"") + path +
                                                  "\"\nclick 1\nselect 108 sfnew.smc\nclick 101\n",
                                              {"e=" + other.path().string()});
        ASSERT_EQ(run.exit_code, 0) << path << run.err;
        EXPECT_EQ(run.out.find("open 300 "), std::string::npos) << path;
    }
    // The source has 512 bytes more than 4 Mbit; the output is exactly 4 Mbit, without the copier
    // header.
    EXPECT_EQ(dir.read("sfnew.048").size(), 4u * 131072);
    EXPECT_EQ(dir.read("out/sfnew.048").size(), 4u * 131072);
    EXPECT_EQ(other.read("sfnew.048").size(), 4u * 131072);
}

TEST(NestedDialogs, MultiGdNeedsNoSelectionAndKeepsTheSelectedIndex) {
    TempDir dir;
    dir.write("sfa.smc", "a");
    dir.write("sfb.smc", "b");
    const ScriptProcess run =
        run_convert(dir, "click 103\nclick 1\nshow 108\nselect 108 #4\nclick 103\nclick 2\n"
                         "show 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lists = lines_starting(run.out, "list 200.108 ");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].rfind("list 200.108 sel=none ", 0), 0u) << lists[0];
    EXPECT_EQ(lists[1].rfind("list 200.108 sel=4 ", 0), 0u) << lists[1];
    EXPECT_EQ(dir.read("MULTI-GD"), "SFA\r\nSFB\r\n");
}

TEST(NestedDialogs, GoldFingerShowsTheSelectedEntryEvenADirectory) {
    TempDir dir;
    dir.make_dir("sub");
    dir.write("sfa.smc", "a");
    const ScriptProcess run =
        run_convert(dir, "select 108 [sub]\nclick 115\nclick 103\nselect 108 sfa.smc\n"
                         "click 115\nkey escape\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "text 500.502 "),
              (std::vector<std::string>{"text 500.502 \"[sub]\"", "text 500.502 \"sfa.smc\""}));
    // Dialog 500 is left once by its button 103 and once by Escape; both end it with 0.
    EXPECT_EQ(lines_starting(run.out, "end 500 "),
              (std::vector<std::string>{"end 500 0", "end 500 0"}));
}

} // namespace
