// The script host in-process: quoted tokens and printed texts share their escapes, message
// boxes take their answers from the script, and whatever a user could not do is a script
// error at its line.
#include <gtest/gtest.h>

#include "tests/model/model_helpers.h"

namespace {

// Drives a small dialog with script lines and checks both sides of the exchange. run_host_dialog
// clears the shared event log and opens the dialog under script_run; clicks reach host_procedure
// as WM_COMMAND, and each button sets off one behaviour: a message box, an echo of typed text, a
// cursor change or a drawing. The transcript holds what a user would see, the event log what the
// program got back. The error cases run the same dialog with scripts that must stop at a given
// line.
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
// The id 900 prefixes the controls in transcripts and errors, as in 900.30 for the list box.
const DialogTemplate host_dialog = test_dialog(900, host_controls);

BOOL host_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // The list is filled before the script acts on it. The first entry is the three characters
        // [\], which sort before "a b", so LBS_SORT keeps the order of adding: index 0, then 1.
        SendDlgItemMessage(dialog, 30, LB_RESETCONTENT, 0, 0);
        SendMessage(GetDlgItem(dialog, 30), LB_ADDSTRING, 0, "[\\]");
        SendMessage(GetDlgItem(dialog, 30), LB_ADDSTRING, 0, "a b");
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    // In 16-bit Windows wparam carries the control id alone; the notification code is in lparam,
    // which is ignored here. Notifications from the edit or the list box thus end in the default
    // branch.
    switch (wparam) {
    case 20:
        // MessageBox returns once the box is answered, so the number recorded is the answer as the
        // program receives it, next to the word the transcript prints.
        record("answer " + std::to_string(MessageBox(dialog, "Delete \"x\"?", "Delete file",
                                                     MB_YESNO | MB_ICONQUESTION)));
        break;
    case 21:
        // The null caption is printed as a bare - and the tab as \t. MB_OK is zero, so beside an
        // icon flag its name does not appear in the transcript.
        record("answer " +
               std::to_string(MessageBox(dialog, "Disk\tfull", nullptr, MB_ICONEXCLAMATION)));
        break;
    case 22:
        record("answer " + std::to_string(MessageBox(dialog, "Plain", "Note", MB_OK)));
        break;
    case 23: {
        char text[64];
        // The text goes both to the log, raw, and to the static control, whose change the
        // transcript prints with escapes. Text beyond 63 characters would be cut to fit the
        // buffer.
        GetDlgItemText(dialog, 10, text, sizeof text);
        record(std::string("typed ") + text);
        SetDlgItemText(dialog, 11, text);
        break;
    }
    case 24:
        // The inner call sets the hourglass and returns the cursor before it, which the outer call
        // puts back: two changes, printed as "cursor wait" and "cursor arrow".
        SetCursor(SetCursor(LoadCursor(0, IDC_WAIT)));
        break;
    case 25: {
        const HDC dc = GetDC(dialog);
        const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        const HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0x80));
        const HGDIOBJ old_brush = SelectObject(dc, brush);
        const HGDIOBJ old_pen = SelectObject(dc, pen);
        Rectangle(dc, 5, 70, 150, 75);
        // The old brush and pen go back into the device context first, because a GDI object must
        // not be deleted while it is selected.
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
        run_host_dialog("type 10 \"a\\tb\\\\c \\\"q\\\"\\nz\"   # a comment after the action\n"
                        "click 23\n"
                        "show 10\n"
                        "type 10 C:\\OUT\\\n"
                        "show 10\n"
                        "select 30 \"[\\\\]\"\n"
                        "show 30\n"
                        "select 30 \"a b\"\n"
                        "show 30\n"
                        "select 30 none\n"
                        "show 30\n"
                        "click 1\n");
    EXPECT_EQ(result.error, "");
    // Button 23 is clicked once, before the second typing, so only the first text is recorded.
    EXPECT_EQ(event_log(), (std::vector<std::string>{"typed a\tb\\c \"q\"\nz"}));
    EXPECT_EQ(result.transcript, "open 900 \"Test\"\n"
                                 "text 900.11 \"a\\tb\\\\c \\\"q\\\"\\nz\"\n"
                                 "control 900.10 \"a\\tb\\\\c \\\"q\\\"\\nz\"\n"
                                 "control 900.10 \"C:\\\\OUT\\\\\"\n"
                                 "list 900.30 sel=0 \"[\\\\]\" \"a b\"\n"
                                 "list 900.30 sel=1 \"[\\\\]\" \"a b\"\n"
                                 "list 900.30 sel=none \"[\\\\]\" \"a b\"\n"
                                 "end 900 1\n");
}

TEST(ScriptHost, MessageBoxesPrintTheirStyleAndTakeTheirAnswers) {
    // The Yes/No box of button 20 needs an answer line after each click. The boxes of 21 and 22
    // have just an OK button and are answered without one.
    const ScriptResult result =
        run_host_dialog("click 20\nanswer no\nclick 21\nclick 22\nclick 20\nanswer yes\nclick 1\n");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.transcript,
              "open 900 \"Test\"\n"
              "box \"Delete \\\"x\\\"?\" \"Delete file\" MB_YESNO|MB_ICONQUESTION -> no\n"
              "box \"Disk\\tfull\" - MB_ICONEXCLAMATION -> ok\n"
              "box \"Plain\" \"Note\" MB_OK -> ok\n"
              "box \"Delete \\\"x\\\"?\" \"Delete file\" MB_YESNO|MB_ICONQUESTION -> yes\n"
              "end 900 1\n");
    EXPECT_EQ(event_log(), (std::vector<std::string>{"answer " + std::to_string(IDNO),
                                                     "answer " + std::to_string(IDOK),
                                                     "answer " + std::to_string(IDOK),
                                                     "answer " + std::to_string(IDYES)}));
}

TEST(ScriptHost, CursorsAlwaysAndDrawingOnlyWhenAsked) {
    const char* script = "click 24\nclick 25\nclick 1\n";
    // One script, run twice: the cursor lines appear both times, the rect line just with the draw
    // option. It gives the corners, then the brush colour, then the pen colour.
    EXPECT_EQ(run_host_dialog(script).transcript,
              "open 900 \"Test\"\ncursor wait\ncursor arrow\nend 900 1\n");
    ScriptOptions draw;
    draw.draw = true;
    EXPECT_EQ(run_host_dialog(script, draw).transcript,
              "open 900 \"Test\"\ncursor wait\ncursor arrow\n"
              "rect 900 5 70 150 75 #ff0000 #000080\nend 900 1\n");
}

// The error is compared whole, so a change in wording or in the line number fails the case.
struct ErrorCase {
    const char* script;
    const char* error;
};

class ScriptErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, StopTheRunAtTheirLine) {
    const ScriptResult result = run_host_dialog(GetParam().script);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptHost, ScriptErrors,
    testing::Values(
        ErrorCase{"bogus 1\n", "script: line 1: unknown action \"bogus\""},
        ErrorCase{"\n# only a comment\n\nclick 99\n", "script: line 4: no control 99 in 900"},
        ErrorCase{"click\n", "script: line 1: malformed: expected \"click ID\""},
        ErrorCase{"click 20 21\n", "script: line 1: malformed: expected \"click ID\""},
        ErrorCase{"click x\n", "script: line 1: malformed: expected \"click ID\""},
        ErrorCase{"click 10\n", "script: line 1: control 900.10 is not a button"},
        ErrorCase{"type 10 \"abc\n", "script: line 1: malformed: unterminated quote"},
        ErrorCase{"type 10 \"a\\qb\"\n", "script: line 1: malformed: unknown escape \\q"},
        ErrorCase{"type 11 abc\n", "script: line 1: control 900.11 takes no typing"},
        ErrorCase{"answer yes\n", "script: line 1: answer without a message box"},
        ErrorCase{
            "click 20\nclick 21\n",
            "script: line 2: message box \"Delete \\\"x\\\"?\" needs an answer, not \"click\""},
        ErrorCase{"click 20\n",
                  "script: line 1: message box \"Delete \\\"x\\\"?\" needs an answer"},
        ErrorCase{"click 20\nanswer ok\n", "script: line 2: the message box has no \"ok\" button"},
        ErrorCase{"select 30 zzz\n", "script: line 1: no entry \"zzz\" in 900.30"},
        ErrorCase{"select 30 #2\n", "script: line 1: no entry #2 in 900.30"},
        ErrorCase{"dblclick 30\n", "script: line 1: nothing is selected in 900.30"},
        ErrorCase{"key space\n",
                  "script: line 1: malformed: expected \"key enter\" or \"key escape\""},
        ErrorCase{"menu 1050\n", "script: line 1: there is no main window"},
        ErrorCase{"key enter\nshow 10\n", "script: line 2: the program has ended"}));

} // namespace
