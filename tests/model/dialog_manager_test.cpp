// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog manager's keyboard: the default push button follows the focus, and Alt with a
// letter reaches the control whose text marks that letter with '&', on a dialog of the tests'
// own, whose procedure records every command with the default button and the focus at that
// moment. The real Convert dialog's keyboard is the scenario
// tests/model/scenarios/convert_dialog_default_follows_the_focus.
#include <gtest/gtest.h>

#include "tests/model/model_helpers.h"

namespace {

const ControlTemplate keyboard_controls[] = {
    {10, "edit", "", ES_LEFT | WS_BORDER | WS_TABSTOP, 0, 0, 100, 12},
    {20, "button", "&Ask", BS_PUSHBUTTON | WS_TABSTOP, 0, 14, 40, 14},
    {21, "button", "Sa&ve", BS_PUSHBUTTON | WS_TABSTOP, 42, 14, 40, 14},
    {22, "button", "&All", BS_PUSHBUTTON | WS_TABSTOP, 84, 14, 40, 14},
    {23, "button", "Fish && &Chips", BS_PUSHBUTTON, 0, 30, 60, 14},
    {24, "button", "&&Quote", BS_PUSHBUTTON, 62, 30, 40, 14},
    {25, "button", "&Off", BS_PUSHBUTTON | WS_DISABLED, 104, 30, 40, 14},
    {30, "button", "&Left", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 46, 40, 10},
    {31, "button", "&Right", BS_AUTORADIOBUTTON, 42, 46, 40, 10},
    {40, "static", "&Name:", SS_LEFT | WS_GROUP, 0, 60, 30, 8},
    {41, "edit", "", ES_LEFT | WS_BORDER | WS_TABSTOP, 32, 60, 60, 12},
    {IDOK, "button", "O&K", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 80, 40, 14},
};
const DialogTemplate keyboard_dialog = test_dialog(910, keyboard_controls);

// "cmd ID def ID focus ID": the command, the push button that is the default at that moment
// (0 for none) and the control with the focus; radio buttons add their check mark.
BOOL keyboard_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    int shown_default = 0;
    for (HWND child : view_children(dialog)) {
        if (view_is_default_button(child)) {
            shown_default = shown_default == 0 ? view_id(child) : -1; // -1: two of them
        }
    }
    std::string event = "cmd " + std::to_string(wparam) + " def " + std::to_string(shown_default) +
                        " focus " + std::to_string(view_id(view_focus(dialog)));
    if (HIWORD(lparam) == BN_CLICKED && (wparam == 30 || wparam == 31)) {
        event += view_checked(GetDlgItem(dialog, 30)) ? " left" : " right";
    }
    record(event);
    if (wparam == IDOK || wparam == IDCANCEL) {
        EndDialog(dialog, static_cast<int>(wparam));
    }
    return TRUE;
}

struct KeyboardCase {
    const char* script;
    std::vector<std::string> events;
};

class DialogKeyboard : public testing::TestWithParam<KeyboardCase> {};

TEST_P(DialogKeyboard, PressesWhatTheFocusAndTheMnemonicsSay) {
    event_log().clear();
    const ScriptResult result = script_run(GetParam().script, [] {
        return dialog_box_indirect(0, &keyboard_dialog, 0, keyboard_procedure);
    });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(event_log(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    DialogManager, DialogKeyboard,
    testing::Values(
        // The first tab stop (an edit field) has the focus: Enter is the template's default.
        KeyboardCase{"key enter\n", {"cmd 1 def 1 focus 10"}},
        // A clicked push button takes the focus and the default: Enter presses it again.
        KeyboardCase{"click 20\nkey enter\nkey escape\n",
                     {"cmd 20 def 20 focus 20", "cmd 20 def 20 focus 20", "cmd 2 def 20 focus 20"}},
        // Typing into an edit field, or a radio button, gives the default back to OK.
        KeyboardCase{"click 21\ntype 10 x\nkey enter\n",
                     {"cmd 21 def 21 focus 21", "cmd 10 def 1 focus 10", "cmd 1 def 1 focus 10"}},
        KeyboardCase{
            "click 22\nclick 31\nkey enter\n",
            {"cmd 22 def 22 focus 22", "cmd 31 def 1 focus 31 right", "cmd 1 def 1 focus 31"}},
        // Mnemonics: letters in either case; a push button is pressed and takes the focus.
        KeyboardCase{"key alt+V\nkey enter\nkey alt+k\n",
                     {"cmd 21 def 21 focus 21", "cmd 21 def 21 focus 21", "cmd 1 def 1 focus 1"}},
        // Two controls with one letter are reached in turn, from the focus on, and neither is
        // pressed: the focus (and the default) only moves there, and Enter presses it.
        KeyboardCase{"key alt+a\nkey alt+a\nkey enter\nkey alt+a\nkey alt+k\n",
                     {"cmd 22 def 22 focus 22", "cmd 1 def 1 focus 1"}},
        // Tab and Shift+Tab move among the tab stops in template order, wrapping round and
        // passing over controls that are no tab stop or disabled.
        KeyboardCase{"key tab\nkey enter\n", {"cmd 20 def 20 focus 20"}},
        KeyboardCase{"key backtab\nkey enter\n", {"cmd 1 def 1 focus 1"}},
        KeyboardCase{"key tab\nkey tab\nkey tab\nkey tab\nkey enter\n", {"cmd 1 def 1 focus 30"}},
        KeyboardCase{"click 22\nkey backtab\nkey enter\n",
                     {"cmd 22 def 22 focus 22", "cmd 21 def 21 focus 21"}},
        // "&&" is a plain '&': "Fish && &Chips" is C, "&&Quote" has no mnemonic.
        KeyboardCase{"key alt+q\nkey alt+c\nkey alt+k\n",
                     {"cmd 23 def 23 focus 23", "cmd 1 def 1 focus 1"}},
        // A disabled control, a letter that no control has and the text of an edit field
        // ("&z" typed) do nothing.
        KeyboardCase{"key alt+o\ntype 10 &z\nkey alt+z\nkey enter\n",
                     {"cmd 10 def 1 focus 10", "cmd 1 def 1 focus 10"}},
        // A radio button is clicked; a static text moves the focus to the edit after it.
        KeyboardCase{"key alt+r\nkey alt+l\nkey alt+n\nkey enter\n",
                     {"cmd 31 def 1 focus 31 right", "cmd 30 def 1 focus 30 left",
                      "cmd 1 def 1 focus 41"}}));

} // namespace
