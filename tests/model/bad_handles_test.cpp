// SPDX-License-Identifier: GPL-3.0-or-later
// A stale or unknown handle fails softly: 0, -1 or nothing at all, never a crash, and never a
// window it does not name.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/canvas.h"
#include "platform/input.h"
#include "tests/model/model_helpers.h"

namespace {

// 0; a handle never given out; one of GDI's; and a window already destroyed.
std::vector<HWND> bad_handles(HWND destroyed) {
    return {0, 0x0BAD, 0x4001, 0xFFFF, destroyed};
}

// Runs inside the program of a script_run, once for each bad handle. Buffers and structures get
// marker values before a call, so that a result the call cleared can be told from one it left
// alone.
void expect_soft_failures(HWND bad) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
    // A list also answers 0 when it puts a text first, so this 0 is not an error code; LB_ERR
    // comes from a list that exists.
    EXPECT_EQ(SendMessage(bad, LB_ADDSTRING, 0, "x"), 0);
    EXPECT_FALSE(PostMessage(bad, WM_COMMAND, 1, 0));
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOWNORMAL));
    EXPECT_FALSE(EnableWindow(bad, FALSE));
    EXPECT_EQ(GetParent(bad), 0);
    EXPECT_EQ(GetDlgItem(bad, 1), 0);
    EXPECT_EQ(IsDlgButtonChecked(bad, 1), 0u);
    EXPECT_EQ(SendDlgItemMessage(bad, 1, BM_GETCHECK, 0, 0), 0);

    char text[8];
    // With the buffer filled, an empty string afterwards proves that the call wrote the
    // terminator, so a caller that ignores the 0 reads no stale text.
    std::strcpy(text, "junk");
    EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "junk");
    EXPECT_EQ(GetDlgItemText(bad, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "");

    RECT rect{1, 2, 3, 4};
    GetWindowRect(bad, &rect);
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{0, 0, 0, 0}));
    // Filled again because GetWindowRect has just zeroed it; otherwise the next check would pass
    // even if GetClientRect wrote nothing.
    rect = RECT{1, 2, 3, 4};
    GetClientRect(bad, &rect);
    EXPECT_EQ(rect.right, 0);
    POINT point{5, 6};
    ClientToScreen(bad, &point);
    // Unlike the rectangles, the point keeps its values.
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 6);

    PAINTSTRUCT ps{};
    // The marker shows that BeginPaint clears hdc itself, so that later drawing does not use an
    // old device context.
    ps.hdc = 77;
    EXPECT_EQ(BeginPaint(bad, &ps), 0);
    EXPECT_EQ(ps.hdc, 0);
    EndPaint(bad, &ps);
    EXPECT_EQ(window_canvas(bad), nullptr);
    EXPECT_EQ(view_kind(bad), WindowKind::None);
    EXPECT_EQ(view_selection(bad), -1);

    // Calls without a result do nothing.
    SetWindowText(bad, "x");
    SetDlgItemText(bad, 1, "x");
    CheckRadioButton(bad, 1, 2, 1);
    EndDialog(bad, 1);
    InvalidateRect(bad, nullptr, TRUE);
    UpdateWindow(bad);
    MoveWindow(bad, 1, 2, 3, 4, TRUE);
    input_click(bad);
    input_select(bad, 0);
    input_type(bad, "x");
    input_key(bad, Key::Enter);
    input_close(bad);
    input_resize(bad, 10, 10);
}

TEST(BadHandles, FailSoftly) {
    const ScriptResult result = script_run("", [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "SHORTLIVED";
        RegisterClass(&wc);
        const HWND window =
            CreateWindow("SHORTLIVED", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 1, nullptr);
        // No window is created after this, so the handle cannot have passed to a newer one when
        // the checks run.
        DestroyWindow(window);
        for (HWND bad : bad_handles(window)) {
            expect_soft_failures(bad);
        }
        // Neither 0 nor the 2 of a script error, so exit code 5 shows that the calls ran through
        // to the end.
        return 5;
    });
    EXPECT_TRUE(result.program_ended);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_EQ(result.transcript, ""); // nothing happened that a user would see
}

TEST(BadHandles, UnknownResourcesAndClassesFailToo) {
    static std::vector<int> results;
    // The static vector outlives the test, so a repeat in the same process would otherwise add to
    // the old results.
    results.clear();
    const ScriptResult result = script_run("", [] {
        results.push_back(
            DialogBox(1, 4242, 0, [](HWND, UINT, WPARAM, LPARAM) -> BOOL { return FALSE; }));
        results.push_back(CreateWindow("NO SUCH CLASS", "", 0, 0, 0, 10, 10, 0, 0, 1, nullptr));
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ONCE";
        // Compared with 0 because a successful registration returns an atom whose value is not
        // fixed.
        results.push_back(RegisterClass(&wc) != 0);
        results.push_back(RegisterClass(&wc)); // the same name again
        results.push_back(UnregisterClass("NEVER", 1));
        results.push_back(LoadCursor(0, 4711));
        char text[8] = "junk";
        results.push_back(LoadString(1, 4711, text, sizeof text));
        // 0 if LoadString emptied the buffer, 'j' if it left it alone.
        results.push_back(text[0]);
        return 0;
    });
    EXPECT_EQ(result.transcript, "");
    EXPECT_EQ(results, (std::vector<int>{-1, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(BadHandles, AListIndexOutOfRangeIsAnError) {
    // Static, so that the nested lambdas reach it without captures.
    static std::vector<LRESULT> results;
    results.clear();
    script_run("", [] {
        return DialogBox(1, 200, 0, [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
            if (message == WM_INITDIALOG) {
                const HWND list = GetDlgItem(dialog, 108);
                SendMessage(list, LB_ADDSTRING, 0, "only");
                char text[8] = "junk";
                // The list holds one entry, so 1 is the first index past the end; 0xFFFF is -1 as
                // a signed 16-bit number and 0x7FFF the largest positive one.
                for (WPARAM index : {WPARAM{1}, WPARAM{0xFFFF}, WPARAM{0x7FFF}}) {
                    results.push_back(SendMessage(list, LB_GETTEXT, index, text, sizeof text));
                    results.push_back(SendMessage(list, LB_GETTEXTLEN, index, 0));
                    results.push_back(SendMessage(list, LB_DELETESTRING, index, 0));
                }
                // With one entry, a text could go in at 0 or 1, not at 5.
                results.push_back(SendMessage(list, LB_INSERTSTRING, 5, "x"));
                // Texts cannot come through a long parameter.
                results.push_back(SendMessage(list, LB_ADDSTRING, 0, LPARAM{1234}));
                // Still 1: the failed deletions took nothing away and the failed insertions added
                // nothing.
                results.push_back(SendMessage(list, LB_GETCOUNT, 0, 0));
                // 0 means that the failed LB_GETTEXT calls left the buffer as it was, where
                // GetWindowText on a bad handle empties it.
                results.push_back(std::strcmp(text, "junk"));
                // Ends the dialog before it waits for input, which the empty script could not
                // give.
                EndDialog(dialog, 0);
            }
            return TRUE;
        });
    });
    // Three messages for each of three indices give nine errors, and the two refused insertions
    // make eleven; then come the count and the comparison.
    EXPECT_EQ(results, (std::vector<LRESULT>{LB_ERR, LB_ERR, LB_ERR, LB_ERR, LB_ERR, LB_ERR, LB_ERR,
                                             LB_ERR, LB_ERR, LB_ERR, LB_ERR, 1, 0}));
}

} // namespace
