// SPDX-License-Identifier: GPL-3.0-or-later
// LB_DIR gives the Convert dialog's kinds of entry: files in lower case, subdirectories in
// brackets with "[..]" below a drive's root, and drives as "[-x-]" in letter order. Hidden
// names never appear; the pattern narrows only the files.
#include <gtest/gtest.h>

#include "platform/drives.h"
#include "tests/model/model_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

// The two arguments of one LB_DIR message. Several calls in a row add to the same list.
struct DirCall {
    UINT attributes;
    const char* pattern;
};

// Without LBS_SORT this list shows the order in which LB_DIR itself adds entries, which the sorted
// list of the Convert dialog would hide.
const ControlTemplate unsorted_controls[] = {
    {30, "listbox", "", LBS_NOTIFY | WS_BORDER, 0, 0, 100, 80},
};
const DialogTemplate unsorted_dialog = test_dialog(903, unsorted_controls);

// Fills a list with the given LB_DIR calls and returns its entries.
std::vector<std::string> listing(const DialogTemplate* dialog, int list_id,
                                 const std::vector<DirCall>& calls, const ScriptOptions& options) {
    // Statics carry the request into the dialog procedure, which cannot capture, and the entries
    // back out. The pointer to the caller's calls is used only while script_run is running, so it
    // does not outlive them.
    static const std::vector<DirCall>* pending = nullptr;
    static int pending_list = 0;
    static std::vector<std::string> entries;
    pending = &calls;
    pending_list = list_id;
    entries.clear();
    const ScriptResult result = script_run(
        "",
        [dialog] {
            return dialog_box_indirect(
                1, dialog, 0, [](HWND hwnd, UINT message, WPARAM, LPARAM) -> BOOL {
                    if (message == WM_INITDIALOG) {
                        const HWND list = GetDlgItem(hwnd, pending_list);
                        for (const DirCall& call : *pending) {
                            SendMessage(list, LB_DIR, call.attributes, call.pattern);
                        }
                        // The entries are copied before the dialog ends, while the list box still
                        // exists.
                        entries = view_entries(list);
                        EndDialog(hwnd, 0);
                    }
                    return TRUE;
                });
        },
        options);
    EXPECT_EQ(result.error, "");
    return entries;
}

class ListDir : public testing::Test {
  protected:
    // The temporary directory serves as the root of drive D and the program starts one level down
    // in "work", so a parent entry is due. The names mix upper and lower case, two begin with a
    // dot, and INNER.SMC can appear only when DISK1 itself is listed.
    void SetUp() override {
        fixture.make_dir("work/DISK1");
        fixture.make_dir("work/.cache");
        fixture.write("work/SFGAME.SMC", "x");
        fixture.write("work/sfother.078", "x");
        fixture.write("work/README.TXT", "x");
        fixture.write("work/.hidden", "x");
        fixture.write("work/DISK1/INNER.SMC", "x");
        options.drives = {{'d', fixture.path().string()}};
        options.start_dir = (fixture / "work").string();
    }

    TempDir fixture;
    // Each test gets a fresh fixture object, so a test may change the start directory or add
    // drives without affecting the others.
    ScriptOptions options;
};

TEST_F(ListDir, GivesTheFourKindsOfEntryOfTheConvertDialog) {
    const DialogTemplate* convert = resource_dialog(200);
    // The listing opens this template, so a missing one must stop the test here.
    ASSERT_NE(convert, nullptr);
    // DDL_DRIVES without DDL_EXCLUSIVE adds the files as well as the drives. The second call is
    // exclusive, otherwise each file would appear twice.
    EXPECT_EQ(listing(convert, 108, {{DDL_DRIVES, "*.*"}, {DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*"}},
                      options),
              (std::vector<std::string>{"[-c-]", "[-d-]", "[..]", "[disk1]", "readme.txt",
                                        "sfgame.smc", "sfother.078"}));
}

TEST_F(ListDir, ThePatternNarrowsOnlyTheFiles) {
    const DialogTemplate* convert = resource_dialog(200);
    ASSERT_NE(convert, nullptr);
    // "sf*.*" drops readme.txt but leaves the drives, although both come from the same call. It
    // matches SFGAME.SMC and sfother.078 alike, so case does not count.
    EXPECT_EQ(listing(convert, 108, {{DDL_DRIVES, "sf*.*"}, {DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*"}},
                      options),
              (std::vector<std::string>{"[-c-]", "[-d-]", "[..]", "[disk1]", "sfgame.smc",
                                        "sfother.078"}));
}

TEST_F(ListDir, ExclusiveDirectoriesAddNoFilesAndNoParentAtTheRoot) {
    EXPECT_EQ(listing(&unsorted_dialog, 30, {{DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*"}}, options),
              (std::vector<std::string>{"[..]", "[disk1]"}));
    // The same call is made again from the root of drive D, where "[..]" must disappear and "work"
    // is the one directory.
    options.start_dir = fixture.path().string();
    EXPECT_EQ(listing(&unsorted_dialog, 30, {{DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*"}}, options),
              (std::vector<std::string>{"[work]"}));
}

TEST_F(ListDir, DrivesComeInLetterOrder) {
    // B and A are added after D and in reverse, so neither the order of the options nor the
    // unsorted list box can account for the expected order.
    options.drives.emplace_back('b', fixture.make_dir("floppy-b").string());
    options.drives.emplace_back('a', fixture.make_dir("floppy-a").string());
    EXPECT_EQ(listing(&unsorted_dialog, 30, {{DDL_EXCLUSIVE | DDL_DRIVES, "*.*"}}, options),
              (std::vector<std::string>{"[-a-]", "[-b-]", "[-c-]", "[-d-]"}));
}

TEST_F(ListDir, APatternWithADirectoryListsThatDirectory) {
    // The pattern is relative to "work" and finds DISK1 whatever its case. The entry is the bare
    // file name, without the directory in front.
    EXPECT_EQ(listing(&unsorted_dialog, 30, {{DDL_READWRITE, "disk1\\*.*"}}, options),
              (std::vector<std::string>{"inner.smc"}));
}

} // namespace
