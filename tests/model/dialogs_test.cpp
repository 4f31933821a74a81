// SPDX-License-Identifier: GPL-3.0-or-later
// DialogBox: WM_INITDIALOG may end a dialog before it ever waits; dialogs nest, each
// disabling its owner while it runs; Escape, Enter and the close box give the commands of
// the Windows 3.x dialog manager; the template is laid out in dialog units.
#include <gtest/gtest.h>

#include "tests/model/model_helpers.h"

namespace {

// Ends on every command, with the command's id as the result.
BOOL end_on_command(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND) {
        record("command " + std::to_string(wparam));
        EndDialog(dialog, wparam);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(Dialogs, EndDialogDuringInitDialogNeverWaits) {
    event_log().clear();
    static BOOL (*procedure)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    procedure = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        record("message " + std::to_string(message));
        if (message == WM_INITDIALOG) {
            EndDialog(dialog, 7);
        }
        return TRUE;
    };
    // Were the dialog to wait, it would take this line as its input.
    const ScriptResult result =
        script_run("click 602\n", [] { return DialogBox(1, 600, 0, procedure); });
    EXPECT_EQ(result.transcript, "open 600 \"User Input\"\nend 600 7\n");
    EXPECT_TRUE(result.program_ended);
    EXPECT_EQ(result.error, "script: line 1: the program has ended");
    // WM_INITDIALOG, then WM_DESTROY: no paint, no command.
    EXPECT_EQ(event_log(), (std::vector<std::string>{"message " + std::to_string(WM_INITDIALOG),
                                                     "message " + std::to_string(WM_DESTROY)}));
}

BOOL inner_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const std::vector<HWND> open = view_dialogs();
        record("inner open, dialogs " + std::to_string(open.size()) + ", outer enabled " +
               std::to_string(view_enabled(GetParent(dialog))));
        record(view_front_window() == dialog ? "inner in front" : "inner behind");
        return TRUE;
    }
    if (message == WM_COMMAND) {
        EndDialog(dialog, wparam == IDOK ? 11 : 0);
        return TRUE;
    }
    return FALSE;
}

BOOL outer_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_COMMAND) {
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
    if (wparam == 603) {
        const int inner = DialogBox(1, 400, dialog, inner_procedure);
        record("inner gave " + std::to_string(inner) + ", outer enabled " +
               std::to_string(view_enabled(dialog)));
    } else {
        EndDialog(dialog, wparam == 602 ? 2 : 0);
    }
    return TRUE;
}

TEST(Dialogs, ADialogOpenedFromADialogRunsNestedAndDisablesItsOwner) {
    event_log().clear();
    const ScriptResult result = script_run("click 603\nshow 102\nkey enter\nshow 601\nclick 602\n",
                                           [] { return DialogBox(1, 600, 0, outer_procedure); });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.transcript, R"(open 600 "User Input"
open 400 "Set Path"
control 400.102 ""
end 400 11
control 600.601 "Convert the file to which format?"
end 600 2
)");
    EXPECT_EQ(event_log(),
              (std::vector<std::string>{"inner open, dialogs 2, outer enabled 0", "inner in front",
                                        "inner gave 11, outer enabled 1"}));
}

struct KeyCase {
    const char* name; // the test's name: the key, the dialog and what it gives
    const char* action;
    uint16_t template_id;
    int command; // what the dialog receives
};

class DialogKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeys, GiveTheCommandsOfTheWindowsDialogManager) {
    static uint16_t template_id = 0;
    template_id = GetParam().template_id;
    const ScriptResult result = script_run(std::string(GetParam().action) + "\n", [] {
        return DialogBox(1, template_id, 0, end_on_command);
    });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exit_code, GetParam().command);
}

// 600 has the default push button 602, 400 the default push button 1, 100 none at all. The
// close box reaches the default dialog processing, which posts Cancel.
const KeyCase key_cases[] = {
    {"EnterGivesTheDefaultButton602", "key enter", 600, 602},
    {"EnterGivesTheDefaultButtonOk", "key enter", 400, IDOK},
    {"EnterWithoutADefaultButtonGivesOk", "key enter", 100, IDOK},
    {"EscapeGivesCancel", "key escape", 600, IDCANCEL},
    {"EscapeGivesCancelBesideADefaultOk", "key escape", 400, IDCANCEL},
    {"TheCloseBoxGivesCancel", "close", 600, IDCANCEL},
    {"TheCloseBoxGivesCancelWithoutADefaultButton", "close", 100, IDCANCEL},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, testing::ValuesIn(key_cases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Dialogs, TheTemplateIsLaidOutInDialogUnitsOverTheOwnersClientArea) {
    static std::vector<RECT> rects;
    rects.clear();
    const ScriptResult result = script_run("", [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "OWNER";
        RegisterClass(&wc);
        // Client area at (104, 224): a sizable frame of 4 and a caption of 20.
        const HWND owner =
            CreateWindow("OWNER", "", WS_OVERLAPPEDWINDOW, 100, 200, 400, 300, 0, 0, 1, nullptr);
        return DialogBox(1, 100, owner, [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
            if (message == WM_INITDIALOG) {
                RECT r{};
                GetWindowRect(dialog, &r);
                rects.push_back(r);
                GetClientRect(dialog, &r);
                rects.push_back(r);
                GetWindowRect(GetDlgItem(dialog, IDOK), &r);
                rects.push_back(r);
                EndDialog(dialog, 0);
            }
            return TRUE;
        });
    });
    ASSERT_EQ(rects.size(), 3u);
    // Helv 10 has base units 7 x 16: (73, 50) is (127, 100) pixels, 160 x 116 is 280 x 232.
    EXPECT_EQ((std::vector<int>{rects[0].left, rects[0].top, rects[0].right, rects[0].bottom}),
              (std::vector<int>{231, 324, 231 + 288, 324 + 260}));
    EXPECT_EQ((std::vector<int>{rects[1].left, rects[1].top, rects[1].right, rects[1].bottom}),
              (std::vector<int>{0, 0, 280, 232}));
    // The button at (26, 77), 111 x 14, inside the client area at (235, 348).
    EXPECT_EQ((std::vector<int>{rects[2].left, rects[2].top, rects[2].right, rects[2].bottom}),
              (std::vector<int>{235 + 45, 348 + 154, 235 + 45 + 194, 348 + 154 + 28}));
}

} // namespace
