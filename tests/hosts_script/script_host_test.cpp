// SPDX-License-Identifier: GPL-3.0-or-later
// The script host in-process: quoted tokens and printed texts share their escapes, message
// boxes take their answers from the script, and whatever a user could not do is a script
// error at its line.
#include <gtest/gtest.h>

#include "tests/model/model_helpers.h"

namespace {

const ControlTemplate host_controls[] = {
    {10, "edit", "", ES_LEFT | WS_BORDER | WS_TABSTOP, 0, 0, 100, 12},
    {11, "static", "", SS_LEFT, 0, 14, 100, 8},
    {20, "button", "Ask", BS_PUSHBUTTON, 0, 30, 40, 14},
    {21, "button", "Warn", BS_PUSHBUTTON, 50, 30, 40, 14},
    {22, "button", "Note", BS_PUSHBUTTON, 100, 30, 40, 14},
    {23, "button", "Echo", BS_PUSHBUTTON, 0, 50, 40, 14},
    {24, "button", "Busy", BS_PUSHBUTTON, 50, 50, 40, 14},
    {25, "button", "Draw", BS_PUSHBUTTON, 100, 50, 40, 14},
    {30, "listbox", "", LBS_SORT | LBS_NOTIFY, 0, 70, 100, 20},
    {IDOK, "button", "OK", BS_DEFPUSHBUTTON, 50, 50, 40, 14},
};
const DialogTemplate host_dialog = test_dialog(900, host_controls);

BOOL host_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, 30, LB_RESETCONTENT, 0, 0);
        SendMessage(GetDlgItem(dialog, 30), LB_ADDSTRING, 0, "[\\]");
        SendMessage(GetDlgItem(dialog, 30), LB_ADDSTRING, 0, "a b");
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    switch (wparam) {
    case 20:
        record("answer " + std::to_string(MessageBox(dialog, "Delete \"x\"?", "Delete file",
                                                     MB_YESNO | MB_ICONQUESTION)));
        break;
    case 21:
        record("answer " +
               std::to_string(MessageBox(dialog, "Disk\tfull", nullptr, MB_ICONEXCLAMATION)));
        break;
    case 22:
        record("answer " + std::to_string(MessageBox(dialog, "Plain", "Note", MB_OK)));
        break;
    case 23: {
        char text[64];
        GetDlgItemText(dialog, 10, text, sizeof text);
        record(std::string("typed ") + text);
        SetDlgItemText(dialog, 11, text);
        break;
    }
    case 24:
        SetCursor(SetCursor(LoadCursor(0, IDC_WAIT)));
        break;
    case 25: {
        const HDC dc = GetDC(dialog);
        const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        const HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0x80));
        const HGDIOBJ old_brush = SelectObject(dc, brush);
        const HGDIOBJ old_pen = SelectObject(dc, pen);
        Rectangle(dc, 5, 70, 150, 75);
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        ReleaseDC(dialog, dc);
        DeleteObject(brush);
        DeleteObject(pen);
        break;
    }
    case IDOK:
        EndDialog(dialog, 1);
        break;
    default:
        break;
    }
    return TRUE;
}

ScriptResult run_host_dialog(std::string_view script, const ScriptOptions& options = {}) {
    event_log().clear();
    return script_run(
        script, [] { return dialog_box_indirect(1, &host_dialog, 0, host_procedure); }, options);
}

TEST(ScriptHost, QuotedTokensAndPrintedTextsShareTheirEscapes) {
    const ScriptResult result =
        run_host_dialog(R"(type 10 "a\tb\\c \"q\"\nz"   # a comment after the action
click 23
show 10
type 10 C:\OUT\
show 10
select 30 "[\\]"
show 30
select 30 "a b"
show 30
select 30 none
show 30
click 1
)");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(event_log(), (std::vector<std::string>{"typed a\tb\\c \"q\"\nz"}));
    EXPECT_EQ(result.transcript, R"(open 900 "Test"
text 900.11 "a\tb\\c \"q\"\nz"
control 900.10 "a\tb\\c \"q\"\nz"
control 900.10 "C:\\OUT\\"
list 900.30 sel=0 "[\\]" "a b"
list 900.30 sel=1 "[\\]" "a b"
list 900.30 sel=none "[\\]" "a b"
end 900 1
)");
}

TEST(ScriptHost, MessageBoxesPrintTheirStyleAndTakeTheirAnswers) {
    const ScriptResult result = run_host_dialog(R"(click 20
answer no
click 21
click 22
click 20
answer yes
click 1
)");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.transcript, R"(open 900 "Test"
box "Delete \"x\"?" "Delete file" MB_YESNO|MB_ICONQUESTION -> no
box "Disk\tfull" - MB_ICONEXCLAMATION -> ok
box "Plain" "Note" MB_OK -> ok
box "Delete \"x\"?" "Delete file" MB_YESNO|MB_ICONQUESTION -> yes
end 900 1
)");
    EXPECT_EQ(event_log(), (std::vector<std::string>{"answer " + std::to_string(IDNO),
                                                     "answer " + std::to_string(IDOK),
                                                     "answer " + std::to_string(IDOK),
                                                     "answer " + std::to_string(IDYES)}));
}

TEST(ScriptHost, CursorsAlwaysAndDrawingOnlyWhenAsked) {
    const char* script = "click 24\nclick 25\nclick 1\n";
    EXPECT_EQ(run_host_dialog(script).transcript, R"(open 900 "Test"
cursor wait
cursor arrow
end 900 1
)");
    ScriptOptions draw;
    draw.draw = true;
    EXPECT_EQ(run_host_dialog(script, draw).transcript, R"(open 900 "Test"
cursor wait
cursor arrow
rect 900 5 70 150 75 #ff0000 #000080
end 900 1
)");
}

struct ScriptErrorCase {
    const char* name; // the test's name: what the script does wrong
    const char* script;
    const char* error;
};

class ScriptErrors : public testing::TestWithParam<ScriptErrorCase> {};

TEST_P(ScriptErrors, StopTheRunAtTheirLine) {
    const ScriptResult result = run_host_dialog(GetParam().script);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.error, GetParam().error);
}

const ScriptErrorCase script_error_cases[] = {
    {"UnknownAction", "bogus 1\n", R"(script: line 1: unknown action "bogus")"},
    {"MissingControlAfterComments", "\n# only a comment\n\nclick 99\n",
     "script: line 4: no control 99 in 900"},
    {"ClickWithoutId", "click\n", R"(script: line 1: malformed: expected "click ID")"},
    {"ClickWithTwoIds", "click 20 21\n", R"(script: line 1: malformed: expected "click ID")"},
    {"ClickWithAWord", "click x\n", R"(script: line 1: malformed: expected "click ID")"},
    {"ClickOnAnEdit", "click 10\n", "script: line 1: control 900.10 is not a button"},
    {"UnterminatedQuote", "type 10 \"abc\n", "script: line 1: malformed: unterminated quote"},
    {"UnknownEscape",
     R"(type 10 "a\qb")"
     "\n",
     R"(script: line 1: malformed: unknown escape \q)"},
    {"TypingIntoAStatic", "type 11 abc\n", "script: line 1: control 900.11 takes no typing"},
    {"AnswerWithoutABox", "answer yes\n", "script: line 1: answer without a message box"},
    {"ClickWhileABoxAsks", "click 20\nclick 21\n",
     R"(script: line 2: message box "Delete \"x\"?" needs an answer, not "click")"},
    {"ScriptEndsWhileABoxAsks", "click 20\n",
     R"(script: line 1: message box "Delete \"x\"?" needs an answer)"},
    {"AnswerOkToAYesNoBox", "click 20\nanswer ok\n",
     R"(script: line 2: the message box has no "ok" button)"},
    {"SelectAMissingEntry", "select 30 zzz\n", R"(script: line 1: no entry "zzz" in 900.30)"},
    {"SelectAMissingIndex", "select 30 #2\n", "script: line 1: no entry #2 in 900.30"},
    {"DoubleClickWithNothingSelected", "dblclick 30\n",
     "script: line 1: nothing is selected in 900.30"},
    {"KeyThatIsNoDialogKey", "key space\n",
     R"(script: line 1: malformed: expected "key enter", "key escape", "key tab", "key backtab" or "key alt+L")"},
    {"MenuWithoutAMainWindow", "menu 1050\n", "script: line 1: there is no main window"},
    {"ActionAfterTheProgramEnded", "key enter\nshow 10\n", "script: line 2: the program has ended"},
};

INSTANTIATE_TEST_SUITE_P(ScriptHost, ScriptErrors, testing::ValuesIn(script_error_cases),
                         [](const testing::TestParamInfo<ScriptErrorCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
