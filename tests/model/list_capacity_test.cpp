// SPDX-License-Identifier: GPL-3.0-or-later
// A list box holds at most 32,767 entries, so that every index fits a signed 16-bit number:
// adding, inserting and LB_DIR beyond that answer LB_ERRSPACE and change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/model/model_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

// The count may reach 32,767, so the highest index is 32,766.
constexpr int MOST_ENTRIES = 32767;

// Without LBS_SORT a new entry goes to the end, so its index equals the count before it. The
// filling helpers and the checks on the last entry depend on that.
const ControlTemplate list_controls[] = {
    {30, "listbox", "", LBS_NOTIFY | WS_BORDER, 0, 0, 100, 80},
};
const DialogTemplate list_dialog = test_dialog(904, list_controls);

// Runs fill(list) on the dialog's list box inside WM_INITDIALOG.
void with_list(const TempDir& dir, void (*fill)(HWND list)) {
    // The dialog procedure cannot capture, so the function to run reaches it through this static.
    // It must be set before the script starts.
    static void (*pending)(HWND) = nullptr;
    pending = fill;
    ScriptOptions options;
    // Patterns such as "*.bin" carry no directory and are looked up here.
    options.start_dir = dir.path().string();
    const ScriptResult result = script_run(
        "",
        [] {
            return dialog_box_indirect(1, &list_dialog, 0,
                                       [](HWND hwnd, UINT message, WPARAM, LPARAM) -> BOOL {
                                           if (message == WM_INITDIALOG) {
                                               // The list has to be filled and checked before the
                                               // dialog ends. As it ends during WM_INITDIALOG, the
                                               // empty script is enough.
                                               pending(GetDlgItem(hwnd, 30));
                                               EndDialog(hwnd, 0);
                                           }
                                           return TRUE;
                                       });
        },
        options);
    EXPECT_EQ(result.error, "");
}

// The list must already hold exactly first entries, or the first index is wrong. A failed
// ASSERT_EQ leaves only this function, which must return void for it; the caller goes on.
void fill_to_from(HWND list, int first, int count) {
    for (int index = first; index < first + count; ++index) {
        ASSERT_EQ(SendMessage(list, LB_ADDSTRING, 0, "entry"), index);
    }
}

void fill_to(HWND list, int count) {
    fill_to_from(list, 0, count);
}

TEST(ListCapacity, AFullListRefusesNewEntriesUntilOneIsDeleted) {
    TempDir dir;
    with_list(dir, [](HWND list) {
        fill_to(list, MOST_ENTRIES);
        EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, "one more"), LB_ERRSPACE);
        EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, "one more"), LB_ERRSPACE);
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), MOST_ENTRIES);
        // The largest index must come back as itself and not be mistaken for an error code.
        EXPECT_EQ(SendMessage(list, LB_SETCURSEL, MOST_ENTRIES - 1, 0), MOST_ENTRIES - 1);
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), MOST_ENTRIES - 1);
        // Deleting answers the number of entries left, 32,766, which is also the index that the
        // next added entry receives.
        EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), MOST_ENTRIES - 1);
        EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, "one more"), MOST_ENTRIES - 1);
    });
}

TEST(ListCapacity, DirectoryListingStopsWhereTheListIsFull) {
    TempDir dir;
    for (const char* name : {"A.BIN", "B.BIN", "C.BIN", "D.BIN"}) {
        dir.write(name, "x");
    }
    with_list(dir, [](HWND list) {
        // Leaves two free places for four files. The listing reports LB_ERRSPACE but keeps what
        // fitted: a.bin at 32,765 and b.bin at 32,766.
        fill_to(list, MOST_ENTRIES - 2);
        EXPECT_EQ(SendMessage(list, LB_DIR, 0, "*.bin"), LB_ERRSPACE);
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), MOST_ENTRIES);
        char last[16] = {};
        SendMessage(list, LB_GETTEXT, MOST_ENTRIES - 1, last, sizeof last);
        EXPECT_STREQ(last, "b.bin");
    });
}

// A directory too long for the list keeps the way out of it: the drive, the root and the
// directory entries are listed, and the files are what is left out.
TEST(ListCapacity, AFullListingKeepsTheNavigationEntriesAndDropsFiles) {
    TempDir dir;
    for (const char* name : {"A.BIN", "B.BIN", "C.BIN"}) {
        dir.write(name, "x");
    }
    std::filesystem::create_directory(dir / "SUB");
    with_list(dir, [](HWND list) {
        ASSERT_EQ(SendMessage(list, LB_ADDSTRING, 0, "[\\]"), 0);
        // The root entry and 32,764 plain ones make 32,765, so two places are free, while a drive
        // and two directories are still to come.
        fill_to_from(list, 1, MOST_ENTRIES - 3);
        EXPECT_EQ(SendMessage(list, LB_DIR, DDL_DRIVES, "*.*"), LB_ERRSPACE);
        // This call lists directories without files. The full list ends with four bracketed
        // entries and thus 32,763 others, one fewer than were added above: a plain entry has to
        // give way as well as the files.
        EXPECT_EQ(SendMessage(list, LB_DIR, DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*"), LB_ERRSPACE);
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), MOST_ENTRIES);
        std::vector<std::string> kept;
        for (int index = 0; index < MOST_ENTRIES; ++index) {
            char text[16] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), text, sizeof text);
            // Picks out the bracketed entries and any file of the directory. The names are
            // compared in lower case, as LB_DIR lists them, and the exact comparison below then
            // proves that no file stayed.
            if (text[0] == '[' || std::string(text).find(".bin") != std::string::npos) {
                kept.push_back(text);
            }
        }
        EXPECT_EQ(kept, (std::vector<std::string>{"[\\]", "[-c-]", "[..]", "[sub]"}));
    });
}

} // namespace
