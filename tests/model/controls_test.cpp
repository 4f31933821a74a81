// SPDX-License-Identifier: GPL-3.0-or-later
// Radio groups, the sorted list box, and the simple combo box, as the program relies on them.
#include <gtest/gtest.h>

#include "tests/model/model_helpers.h"

namespace {

// Two groups of automatic radio buttons; 16 is a radio button of the second group that the
// program checks itself, so the dialog manager leaves it alone.
const ControlTemplate radio_controls[] = {
    {11, "button", "one", BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 40, 10},
    {12, "button", "two", BS_AUTORADIOBUTTON, 0, 10, 40, 10},
    {13, "button", "three", BS_AUTORADIOBUTTON | WS_GROUP, 0, 20, 40, 10},
    {14, "button", "four", BS_AUTORADIOBUTTON, 0, 30, 40, 10},
    {16, "button", "manual", BS_RADIOBUTTON, 0, 40, 40, 10},
    {15, "static", "label", SS_LEFT | WS_GROUP, 0, 50, 40, 10},
    {IDCANCEL, "button", "Cancel", BS_PUSHBUTTON, 0, 60, 40, 10},
};
const DialogTemplate radio_dialog = test_dialog(901, radio_controls);

// Records the check marks as the command arrives: the click has already set them.
BOOL radio_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Button 16 gets its mark before any click, so the last digit of every record stays 1: clicks
    // on 13 and 14, in the same group, must not clear a button that is not automatic.
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, 16, BM_SETCHECK, 1, 0);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    // Cancel returns before anything is recorded, so the click that closes the dialog leaves no
    // entry in the log.
    if (wparam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    std::string marks;
    // One digit for each button in this fixed order. "13 10101" reads: command 13 arrived while
    // 11, 13 and 16 were checked.
    for (int id : {11, 12, 13, 14, 16}) {
        marks += IsDlgButtonChecked(dialog, id) ? '1' : '0';
    }
    // The lparam of a command packs the control's window handle in the low word and the
    // notification code in the high word. Both must match, or the record gets a suffix that makes
    // the comparison in the test fail.
    const bool from_button = LOWORD(static_cast<DWORD>(lparam)) == GetDlgItem(dialog, wparam) &&
                             HIWORD(static_cast<DWORD>(lparam)) == BN_CLICKED;
    record(std::to_string(wparam) + " " + marks + (from_button ? "" : " (no button)"));
    return TRUE;
}

// The clicks alternate between the groups to show that each keeps its own mark. After 11 and 13
// both are checked (10101); 12 then clears 11 and leaves 13 (01101), and 14 clears 13 and leaves
// 12 (01011). The final click on 2 is IDCANCEL.
TEST(Controls, AutomaticRadioButtonsClearOnlyTheirOwnGroup) {
    event_log().clear();
    const ScriptResult result = script_run("click 11\nclick 13\nclick 12\nclick 14\nclick 2\n", [] {
        return dialog_box_indirect(1, &radio_dialog, 0, radio_procedure);
    });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(event_log(),
              (std::vector<std::string>{"11 10001", "13 10101", "12 01101", "14 01011"}));
}

// Checks 110 within the range 109 to 110 at the start and does nothing when a radio button is
// clicked, so later changes of the marks come from the buttons' own automatic style.
BOOL convert_template_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CheckRadioButton(dialog, 109, 110, 110);
        return TRUE;
    }
    if (message == WM_COMMAND && wparam == IDCANCEL) {
        EndDialog(dialog, 0);
    }
    return message == WM_COMMAND ? TRUE : FALSE;
}

// Both buttons are shown at the start and after each click, so the transcript proves that one mark
// was set and the other cleared. Escape sends IDCANCEL, which ends the dialog with 0.
TEST(Controls, TheFileTypeButtonsOfTheConvertDialogAreOneGroup) {
    const ScriptResult result = script_run(
        "show 109\nshow 110\nclick 109\nshow 109\nshow 110\nclick 110\nshow 109\nshow 110\n"
        "key escape\n",
        [] { return DialogBox(1, 200, 0, convert_template_procedure); });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.transcript, R"(open 200 "Convert SFC files"
control 200.109 "All files" unchecked
control 200.110 "SF*.*" checked
control 200.109 "All files" checked
control 200.110 "SF*.*" unchecked
control 200.109 "All files" unchecked
control 200.110 "SF*.*" checked
end 200 0
)");
}

// Reads the entries back by index, in the order the list box holds them. The buffer size travels
// as an extra argument, and an entry of 40 characters or more would not fit with its terminator.
// An error count of -1 simply gives an empty result.
std::vector<std::string> list_texts(HWND list) {
    std::vector<std::string> texts;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[40];
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

TEST(Controls, ASortedListBoxKeepsByteOrderWithEqualEntriesSideBySide) {
    // Static, because the dialog procedure is a lambda converted to a plain function pointer and
    // so cannot capture locals. Statics outlive one run of the test, hence the clear before use;
    // texts is assigned as a whole and needs none.
    static std::vector<LRESULT> indexes;
    static std::vector<std::string> texts;
    indexes.clear();
    const ScriptResult result = script_run("", [] {
        return DialogBox(1, 200, 0, [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
            if (message != WM_INITDIALOG) {
                return FALSE;
            }
            const HWND list = GetDlgItem(dialog, 108);
            // Byte order puts "B" (0x42) before "[" (0x5B) and that before "a" (0x61). The byte
            // 0xE9 must compare as unsigned to come last; as a signed char it would be negative
            // and come first.
            for (const char* entry : {"b", "game.smc", "[..]", "B", "[-c-]", "\xE9t\xE9", "b",
                                      "[\\]", "a", "game.smc", "b"}) {
                // The answer is the position at the time of adding, which later entries may shift.
                // When the second "b" comes, the list is B, [-c-], [..], b, game.smc and the
                // accented name, so it lands at 4, right after the first "b".
                indexes.push_back(SendMessage(list, LB_ADDSTRING, 0, entry));
            }
            texts = list_texts(list);
            EndDialog(dialog, 0);
            return TRUE;
        });
    });
    EXPECT_TRUE(result.program_ended);
    EXPECT_EQ(texts, (std::vector<std::string>{"B", "[-c-]", "[..]", "[\\]", "a", "b", "b", "b",
                                               "game.smc", "game.smc", "\xE9t\xE9"}));
    // Each new entry goes after the entries equal to it.
    EXPECT_EQ(indexes, (std::vector<LRESULT>{0, 1, 0, 0, 1, 5, 4, 3, 4, 8, 7}));
}

TEST(Controls, ListSelectionIsAnIndexOrNone) {
    static std::vector<LRESULT> seen;
    seen.clear();
    script_run("", [] {
        return DialogBox(1, 200, 0, [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
            if (message != WM_INITDIALOG) {
                return FALSE;
            }
            const HWND list = GetDlgItem(dialog, 108);
            seen.push_back(SendMessage(list, LB_GETCURSEL, 0, 0)); // nothing yet
            for (const char* entry : {"a", "b", "c"}) {
                SendMessage(list, LB_ADDSTRING, 0, entry);
            }
            // The list has three entries, so 3 is just past the end: it answers LB_ERR and also
            // drops the selection of 2. Index -1 asks for no selection and answers LB_ERR too,
            // although it does what was asked. Reading the selection after each step tells a
            // cleared selection from one left alone.
            for (int index : {2, 3, 1, -1, 0}) {
                seen.push_back(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0));
                seen.push_back(SendMessage(list, LB_GETCURSEL, 0, 0));
            }
            // Room for one character and the terminator, so that the last reads can show how a
            // text is cut.
            char text[2];
            // Index 5 is beyond the three entries and answers LB_ERR.
            seen.push_back(SendMessage(list, LB_GETTEXT, 5, text, sizeof text));
            // "[" sorts before "a", so the new entry becomes index 0, which the next read relies
            // on.
            SendMessage(list, LB_ADDSTRING, 0, "[x]");
            seen.push_back(SendMessage(list, LB_GETTEXT, 0, text, sizeof text)); // cut to "["
            // The comparison is stored as 1 or 0 among the results. Together with the 1 before it,
            // which is the length copied and not the full length of 3, it gives the final pair of
            // ones.
            seen.push_back(text[0] == '[' && text[1] == '\0');
            EndDialog(dialog, 0);
            return TRUE;
        });
    });
    EXPECT_EQ(seen, (std::vector<LRESULT>{LB_ERR, 2, 2, LB_ERR, LB_ERR, 1, 1, LB_ERR, LB_ERR, 0, 0,
                                          LB_ERR, 1, 1}));
}

// The combo box has no CBS_SORT, so entries stay in the order they were added and equal ones are
// kept: zeta, alpha, zeta.
const ControlTemplate combo_controls[] = {
    {20, "combobox", "", CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP, 0, 0, 100, 50},
    {IDOK, "button", "Add", BS_DEFPUSHBUTTON, 0, 60, 40, 14},
    {IDCANCEL, "button", "Cancel", BS_PUSHBUTTON, 50, 60, 40, 14},
};
const DialogTemplate combo_dialog = test_dialog(902, combo_controls);

// Enter adds the typed text to the list and empties the field, as the Gold Finger dialog does.
BOOL combo_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_COMMAND) {
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
    const HWND combo = GetDlgItem(dialog, 20);
    // Enter arrives here as IDOK because "Add" is the default push button, even while the focus is
    // in the combo box.
    if (wparam == IDOK) {
        char text[80];
        GetDlgItemText(dialog, 20, text, sizeof text);
        SendMessage(combo, CB_ADDSTRING, 0, text);
        // Each emptying leaves one line with an empty text in the transcript, so the three there
        // stand for the three times Enter was pressed.
        SetDlgItemText(dialog, 20, "");
    } else if (wparam == IDCANCEL) {
        // The count is also the dialog's result, which the test sees as exit code 3.
        const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
        std::string all;
        for (LRESULT i = 0; i < count; ++i) {
            char text[80];
            SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), text, sizeof text);
            // The semicolon after each entry keeps neighbours apart and would make an empty entry
            // visible.
            all += std::string(text) + ";";
        }
        char field[80];
        // Read after the selection and before the dialog ends, this shows what choosing an entry
        // put into the field.
        GetDlgItemText(dialog, 20, field, sizeof field);
        record(all + " field " + field);
        EndDialog(dialog, static_cast<int>(count));
    }
    return TRUE;
}

// After three additions the field is empty, so "alpha" in the final record can only come from
// selecting it. It is the second entry, hence sel=1 in the transcript.
TEST(Controls, ASimpleComboBoxAppendsAndCopiesTheSelectedEntryIntoItsField) {
    event_log().clear();
    const ScriptResult result =
        script_run("type 20 zeta\nkey enter\ntype 20 alpha\nkey enter\ntype 20 zeta\nkey enter\n"
                   "select 20 alpha\nshow 20\nkey escape\n",
                   [] { return dialog_box_indirect(1, &combo_dialog, 0, combo_procedure); });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(event_log(), (std::vector<std::string>{"zeta;alpha;zeta; field alpha"}));
    EXPECT_EQ(result.transcript, R"(open 902 "Test"
text 902.20 ""
text 902.20 ""
text 902.20 ""
list 902.20 sel=1 "zeta" "alpha" "zeta"
end 902 3
)");
}

} // namespace
