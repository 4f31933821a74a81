// SPDX-License-Identifier: GPL-3.0-or-later
// SendMessage runs the procedure at once; PostMessage queues, and GetMessage delivers the
// queue in order, then paints, then a posted quit, and waits for the user only when idle.
#include <gtest/gtest.h>

#include "tests/model/model_helpers.h"

namespace {

constexpr UINT WM_PROBE = WM_USER + 1;

LRESULT probe_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PROBE:
        record("probe " + std::to_string(wparam));
        return 40 + wparam;
    case WM_PAINT:
        record("paint");
        break;
    case WM_DESTROY:
        record("destroy");
        PostQuitMessage(3);
        return 0;
    default:
        break;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

HWND make_probe_window() {
    WNDCLASS wc{};
    wc.lpfnWndProc = probe_procedure;
    wc.hInstance = 1;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PROBE";
    if (RegisterClass(&wc) == 0) {
        return 0;
    }
    return CreateWindow("PROBE", "Probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                        0, 0, 1, nullptr);
}

TEST(Messages, SendRunsAtOncePostWaitsForTheLoop) {
    event_log().clear();
    std::vector<UINT> delivered;
    LRESULT sent_result = 0;
    const ScriptResult result = script_run("", [&] {
        const HWND window = make_probe_window();
        PostMessage(window, WM_PROBE, 1, 0);
        sent_result = SendMessage(window, WM_PROBE, 2, 0);
        record("sent");
        ShowWindow(window, SW_SHOWNORMAL);
        PostMessage(window, WM_PROBE, 3, 0);
        PostQuitMessage(9);
        MSG msg{};
        while (GetMessage(&msg, 0, 0, 0)) {
            delivered.push_back(msg.message);
            DispatchMessage(&msg);
        }
        return static_cast<int>(msg.wParam);
    });
    EXPECT_TRUE(result.program_ended);
    EXPECT_EQ(result.exit_code, 9);
    EXPECT_EQ(sent_result, 42);
    // The posted messages come in order, then the paint that is due, then the quit.
    EXPECT_EQ(event_log(),
              (std::vector<std::string>{"probe 2", "sent", "probe 1", "probe 3", "paint"}));
    EXPECT_EQ(delivered, (std::vector<UINT>{WM_PROBE, WM_PROBE, WM_PAINT}));
}

TEST(Messages, AnIdleLoopPaintsThenWaitsForTheUser) {
    event_log().clear();
    // The close box: DefWindowProc destroys the window, whose WM_DESTROY posts the quit.
    const ScriptResult result = script_run("close\n", [] {
        const HWND window = make_probe_window();
        ShowWindow(window, SW_SHOWNORMAL);
        MSG msg{};
        while (GetMessage(&msg, 0, 0, 0)) {
            DispatchMessage(&msg);
        }
        record(IsWindow(window) ? "alive" : "gone");
        return static_cast<int>(msg.wParam);
    });
    EXPECT_TRUE(result.program_ended);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(event_log(), (std::vector<std::string>{"paint", "destroy", "gone"}));
}

TEST(Messages, APaintRequestIsHandedOutOnceEvenIfNeverValidated) {
    // A procedure that ignores WM_PAINT must not keep the loop from waiting for the user.
    int paints = 0;
    static int* counter = nullptr;
    counter = &paints;
    const ScriptResult result = script_run("", [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message == WM_PAINT) {
                ++*counter;
            }
            return 0;
        };
        wc.lpszClassName = "LAZY";
        RegisterClass(&wc);
        const HWND window =
            CreateWindow("LAZY", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 1, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        MSG msg{};
        while (GetMessage(&msg, 0, 0, 0)) {
            DispatchMessage(&msg);
        }
        return 1;
    });
    EXPECT_FALSE(result.program_ended); // the script ran out while the loop waited
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(paints, 1);
}

} // namespace
