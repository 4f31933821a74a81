// SPDX-License-Identifier: GPL-3.0-or-later
// Every top-level window and dialog has a canvas the size of its client area; a resize sends
// WM_SIZE and repaints as the class styles ask; BeginPaint erases only what was invalidated
// for erasing, with the class background.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/input.h"
#include "tests/model/model_helpers.h"

namespace {

// Logs the sizes and paint rectangles a window is told about and compares them with what its class
// style calls for. The first two tests start run_window under script_run, whose script resizes the
// window; the messages reach painting_procedure, which writes to the shared event_log. That log
// outlives a test, so each of the two clears it first. The last test uses no log or message loop:
// it calls BeginPaint by hand and looks at one canvas pixel.
LRESULT painting_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SIZE) {
        // The canvas has its new size by the time WM_SIZE arrives; logging it beside the size
        // packed in lparam (width low, height high) shows up any mismatch.
        const Raster* canvas = window_canvas(window);
        record("size " + std::to_string(LOWORD(static_cast<DWORD>(lparam))) + "x" +
               std::to_string(HIWORD(static_cast<DWORD>(lparam))) + " canvas " +
               std::to_string(canvas->width) + "x" + std::to_string(canvas->height));
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps{};
        // BeginPaint fills in rcPaint and marks the area as painted, so the rectangle can be read
        // only after it, and without it WM_PAINT would keep coming.
        BeginPaint(window, &ps);
        record("paint " + std::to_string(ps.rcPaint.left) + "," + std::to_string(ps.rcPaint.top) +
               "," + std::to_string(ps.rcPaint.right) + "," + std::to_string(ps.rcPaint.bottom));
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

int run_window(UINT class_style) {
    WNDCLASS wc{};
    wc.style = class_style;
    wc.lpfnWndProc = painting_procedure;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PAINTER";
    RegisterClass(&wc);
    // A sizable frame of 4 and a caption of 20: the client area is 392 x 272.
    const HWND window =
        CreateWindow("PAINTER", "", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, 0, 0, 1, nullptr);
    // The canvas exists before the window is shown: 400 - 2*4 = 392 wide and 300 - 2*4 - 20 = 272
    // high, logged ahead of the first paint.
    const Raster* canvas = window_canvas(window);
    record("canvas " + std::to_string(canvas->width) + "x" + std::to_string(canvas->height));
    ShowWindow(window, SW_SHOWNORMAL);
    MSG msg{};
    // painting_procedure posts no quit message, so the end of the loop depends on the host once
    // the script has run out.
    while (GetMessage(&msg, 0, 0, 0)) {
        DispatchMessage(&msg);
    }
    return 0;
}

// Shrinking to 100x50 and growing to 500x60 both give a paint from 0,0 over the whole new area.
TEST(Paint, ARedrawClassRepaintsAllOfItsClientAreaAfterAResize) {
    event_log().clear();
    script_run("resize 100 50\nresize 500 60\n",
               [] { return run_window(CS_HREDRAW | CS_VREDRAW); });
    EXPECT_EQ(event_log(),
              (std::vector<std::string>{"canvas 392x272", "paint 0,0,392,272",
                                        "size 100x50 canvas 100x50", "paint 0,0,100,50",
                                        "size 500x60 canvas 500x60", "paint 0,0,500,60"}));
}

// Shrinking to 100x50 uncovers nothing, so a size is logged without a paint. Widening to 150
// paints the strip from x=100, and growing to 80 high paints the strip from y=50.
TEST(Paint, OtherClassesRepaintOnlyWhatCameIntoView) {
    event_log().clear();
    script_run("resize 100 50\nresize 150 50\nresize 150 80\n", [] { return run_window(0); });
    EXPECT_EQ(event_log(), (std::vector<std::string>{
                               "canvas 392x272", "paint 0,0,392,272", "size 100x50 canvas 100x50",
                               "size 150x50 canvas 150x50", "paint 100,0,150,50",
                               "size 150x80 canvas 150x80", "paint 0,50,150,80"}));
}

TEST(Paint, BeginPaintErasesOnlyWhenAsked) {
    static std::vector<uint32_t> pixels;
    pixels.clear();
    ScriptOptions with_pixels;
    with_pixels.pixels = true;
    script_run(
        "",
        [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "ERASER";
            RegisterClass(&wc);
            const HWND window = CreateWindow("ERASER", "", 0, 0, 0, 20, 20, 0, 0, 1, nullptr);
            ShowWindow(window, SW_SHOWNORMAL);
            Raster* canvas = window_canvas(window);
            for (BOOL erase : {FALSE, TRUE}) {
                // This first pair uses up whatever area and erase request ShowWindow or the
                // previous round left, so the second BeginPaint sees just the flag given to
                // InvalidateRect.
                PAINTSTRUCT ps{};
                BeginPaint(window, &ps);
                EndPaint(window, &ps);
                // Opaque black stands out from the white class background: it survives the round
                // with FALSE and turns to 0xFFFFFFFF in the round with TRUE.
                canvas->pixels[0] = 0xFF000000u;
                InvalidateRect(window, nullptr, erase);
                BeginPaint(window, &ps);
                EndPaint(window, &ps);
                pixels.push_back(canvas->pixels[0]);
            }
            return 0;
        },
        with_pixels);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
}

} // namespace
