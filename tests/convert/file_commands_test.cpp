// SPDX-License-Identifier: GPL-3.0-or-later
// Set Path, Delete and the refusals of Copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/convert/convert_run.h"

namespace {

// Types text into the Set Path dialog, presses OK, and shows what the dialog offers next time.
std::string stored_after_typing(const std::string& typed) {
    // The first "click 105" opens the dialog for typing and "click 1" is its OK; the second opens
    // it again, so the line shown is what was stored and not what was typed.
    TempDir dir;
    const ScriptProcess run =
        run_convert(dir, "click 105\ntype 102 \"" + typed + "\"\nclick 1\nclick 105\nshow 102\n");
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> shown = lines_starting(run.out, "control 400.102 ");
    return shown.empty() ? std::string("(none)") : shown.back();
}

// OK cuts the text to 29 characters and then appends a backslash, unless the text is empty or
// already ends in ':' or a backslash. The cut comes first: 28 x, a colon and 11 y become 29
// characters ending in the colon, so nothing is appended. Script and transcript both write one
// backslash as two.
TEST(SetPath, WhatOkStores) {
    struct Row {
        std::string typed;
        std::string shown;
    };
    const Row rows[] = {
        {"C:", R"(control 400.102 "C:")"},
        {R"(C:\\OUT)", R"(control 400.102 "C:\\OUT\\")"},
        {"OUT", R"(control 400.102 "OUT\\")"},
        {R"(A:\\)", R"(control 400.102 "A:\\")"},
        {"", "control 400.102 \"\""},
        // Forty characters: the first 29 are kept and '\' is appended.
        {std::string(40, 'x'), "control 400.102 \"" + std::string(29, 'x') + R"(\\")"},
        {std::string(28, 'x') + ":" + std::string(11, 'y'),
         "control 400.102 \"" + std::string(28, 'x') + ":\""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(stored_after_typing(row.typed), row.shown) << row.typed;
    }
}

// The field takes no more than OK keeps (29 characters): what is typed beyond is refused with
// the beep, and a path set at the limit is offered whole again.
TEST(SetPath, TheFieldRefusesWhatOkWouldCut) {
    TempDir dir;
    // Typing replaces the field's text. The 40 x are held at 29 and the 29 y then fit exactly.
    // After OK the stored path has 30 characters with its backslash, and the reopened dialog must
    // show all of them, although typing stops at 29.
    const ScriptProcess run = run_convert(
        dir, "click 105\ntype 102 \"" + std::string(40, 'x') + "\"\nshow 102\ntype 102 \"" +
                 std::string(29, 'y') + "\"\nclick 1\n" + "click 105\nshow 102\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // One beep for the whole overlong text, not one for each of the 11 refused characters, and
    // none for the 29 y.
    EXPECT_EQ(lines_starting(run.out, "beep"), std::vector<std::string>{"beep"});
    EXPECT_EQ(lines_starting(run.out, "control 400.102 "),
              (std::vector<std::string>{"control 400.102 \"" + std::string(29, 'x') + "\"",
                                        "control 400.102 \"" + std::string(29, 'y') + R"(\\")"}));
}

// OUT is stored first, so that there is an old path to keep. Both ways of cancelling end the
// dialog with 0, where OK ends it with 1. The fourth dialog is only shown and stays open, so it
// adds no end line.
TEST(SetPath, EscapeAndTheCloseBoxKeepTheOldPath) {
    TempDir dir;
    const ScriptProcess run = run_convert(dir, "click 105\ntype 102 OUT\nclick 1\n"
                                               "click 105\ntype 102 OTHER\nkey escape\n"
                                               "click 105\ntype 102 THIRD\nclose\n"
                                               "click 105\nshow 102\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "control 400.102 ").back(), R"(control 400.102 "OUT\\")");
    EXPECT_EQ(lines_starting(run.out, "end 400 "),
              (std::vector<std::string>{"end 400 1", "end 400 0", "end 400 0"}));
}

// The question's default button is No (MB_DEFBUTTON2): a hurried Enter keeps the file.
TEST(Delete, YesDeletesNoKeepsAndTheListIsRebuiltEitherWay) {
    TempDir dir;
    dir.write("sfa.smc", "a");
    dir.write("sfb.smc", "b");
    // The second "click 104" selects nothing anew: it relies on the rebuilt list still having
    // sfb.smc selected after the No.
    const ScriptProcess run =
        run_convert(dir, "select 108 sfb.smc\nclick 104\nanswer no\nshow 108\n"
                         "click 104\nanswer yes\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box "),
              (std::vector<std::string>{
                  R"(box "Delete sfb.smc?" "Delete file" MB_YESNO|MB_DEFBUTTON2 -> no)",
                  R"(box "Delete sfb.smc?" "Delete file" MB_YESNO|MB_DEFBUTTON2 -> yes)"}));
    const std::vector<std::string> lists = lines_starting(run.out, "list 200.108 ");
    // Stops the test before lists[0] and lists[1] are read from a shorter vector. After the No
    // index 4 is selected again; after the Yes the list ends at index 3, so nothing is selected.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], R"(list 200.108 sel=4 "[-c-]" "[-d-]" "[\\]" "sfa.smc" "sfb.smc")");
    EXPECT_EQ(lists[1], R"(list 200.108 sel=none "[-c-]" "[-d-]" "[\\]" "sfa.smc")");
    EXPECT_FALSE(std::filesystem::exists(dir / "sfb.smc"));
    EXPECT_TRUE(std::filesystem::exists(dir / "sfa.smc"));
}

TEST(Delete, AFileThatCannotBeDeletedSaysSo) {
    TempDir dir;
    dir.write("sfro.smc", "r");
    // On a POSIX system, removing a file depends on the permissions of its directory, not on its
    // own. The directory stays writable here, so the refusal has to come from the file's own
    // read-only mode.
    std::filesystem::permissions(dir / "sfro.smc", std::filesystem::perms::owner_read);
    const ScriptProcess run =
        run_convert(dir, "select 108 sfro.smc\nclick 104\nanswer yes\nshow 108\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box ").back(),
              R"(box "Failed to delete sfro.smc." "Error" MB_ICONEXCLAMATION -> ok)");
    EXPECT_TRUE(std::filesystem::exists(dir / "sfro.smc"));
    EXPECT_EQ(last_list(run.out).rfind("list 200.108 sel=3 ", 0), 0u);
}

// "click 106" brings up the Set Path dialog first, and "click 1" accepts its empty field. An empty
// path means the file's own directory, so source and target would be the same file.
TEST(Copy, AnEmptyTargetPathIsRefusedAndNothingIsErased) {
    TempDir dir;
    dir.write("sfa.smc", "a");
    const ScriptProcess run =
        run_kestrova_script(dir.path(), "menu 1050\nselect 108 sfa.smc\nclick 106\nclick 1\n",
                            {"--draw", "--drive", "d=" + dir.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box "),
              std::vector<std::string>{
                  R"(box "Can't copy file to itself." "Error!" MB_ICONEXCLAMATION -> ok)"});
    // Rectangles appear in the transcript only with --draw; without that option this check would
    // pass whatever the dialog drew.
    EXPECT_TRUE(lines_starting(run.out, "rect ").empty());
}

// Escape drops only the edit of the path, not the copy, which goes on with the OUT stored before.
// The typed name is in capitals and the directory is not, so the path must be found regardless of
// case.
TEST(Copy, EscapeInSetPathGoesOnToTheOldTargetPath) {
    TempDir dir;
    dir.write("sfa.smc", "abc");
    dir.make_dir("out");
    const ScriptProcess run = run_convert(dir, "click 105\ntype 102 OUT\nclick 1\n"
                                               "select 108 sfa.smc\nclick 106\nkey escape\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(dir.read("out/sfa.smc"), "abc");
}

} // namespace
