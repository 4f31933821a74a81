// SPDX-License-Identifier: GPL-3.0-or-later
// Device contexts of a window: drawing into the window's canvas, what the host is told, and
// contexts that outlive their window. Runs under the script host with drawing shown.
#include <gtest/gtest.h>

#include "gdi_helpers.h"
#include "hosts/script/script_host.h"
#include "platform/canvas.h"
#include "platform/input.h"

namespace {

// Checks drawing through window contexts: each test hands a body to run_with_drawing, which runs
// it as the program under the script host and gives back a transcript of what was drawn. Bodies
// make a window, draw through GetDC contexts and compare return values and canvas pixels on the
// spot; the transcript is compared after the run. The two are separate evidence, since a call may
// be reported without changing a pixel. The last test runs one body with and without stored pixels
// and compares the results.
LRESULT plain_window(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// A shown top-level window whose client area is width x height.
HWND make_window(int16_t width, int16_t height) {
    WNDCLASS wc{};
    wc.lpfnWndProc = plain_window;
    wc.hInstance = 1;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "GDITEST";
    RegisterClass(&wc);
    const HWND hwnd =
        CreateWindow("GDITEST", "GDI test", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 1, nullptr);
    EXPECT_NE(hwnd, 0);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // CreateWindow's 300 x 200 is the outer size, frame included, so the client area the tests
    // draw in is set afterwards.
    input_resize(hwnd, width, height);
    return hwnd;
}

// Pixels lie row by row, so (5, 70) on a canvas 500 wide is index 35005. The range is not checked
// and the vector is empty when a run keeps no pixels, so the point must lie on a canvas whose
// pixels are kept.
uint32_t canvas_at(HWND hwnd, int x, int y) {
    const Raster* canvas = window_canvas(hwnd);
    return canvas->pixels[static_cast<size_t>(y) * canvas->width + x];
}

// The script is empty because the bodies need no user input. An ASSERT that fails in a body
// returns from the body alone, so the program still ends with 0 and the caller's checks still run.
ScriptResult run_with_drawing(const std::function<void()>& body, bool pixels = true) {
    ScriptOptions options;
    options.draw = true;
    options.pixels = pixels;
    return script_run(
        "",
        [&] {
            body();
            return 0;
        },
        options);
}

TEST(WindowDC, ProgressBarThenEraseWithTheBackgroundColour) {
    const ScriptResult result = run_with_drawing([] {
        const HWND hwnd = make_window(500, 100);
        const HDC dc = GetDC(hwnd);
        ASSERT_NE(dc, 0);
        const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        SelectObject(dc, red);
        EXPECT_EQ(Rectangle(dc, 5, 70, 450, 75), TRUE);
        SelectObject(dc, blue);
        EXPECT_EQ(Rectangle(dc, 5, 70, 0, 75), TRUE); // nothing done yet: reported, not drawn
        // Right and bottom edges are exclusive: this covers x 5 to 224 and y 70 to 74, outlined by
        // the pen and blue inside. So (225, 71) still shows the first rectangle's red and (449,
        // 74) its black corner.
        EXPECT_EQ(Rectangle(dc, 5, 70, 225, 75), TRUE);
        EXPECT_EQ(canvas_at(hwnd, 5, 70), art_pixel('K'));
        EXPECT_EQ(canvas_at(hwnd, 6, 71), art_pixel('B'));
        EXPECT_EQ(canvas_at(hwnd, 225, 71), art_pixel('R'));
        EXPECT_EQ(canvas_at(hwnd, 449, 74), art_pixel('K'));
        // The brushes are still selected when the context goes back; that lets go of them.
        EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
        EXPECT_EQ(DeleteObject(red), TRUE);
        EXPECT_EQ(DeleteObject(blue), TRUE);

        const HDC erase = GetDC(hwnd);
        const COLORREF background = GetBkColor(erase);
        EXPECT_EQ(background, RGB(255, 255, 255));
        const HBRUSH brush = CreateSolidBrush(background);
        // Rectangle outlines with the pen, so the pen needs the background colour too; the default
        // black one would leave a frame behind.
        const HPEN pen = CreatePen(PS_SOLID, 0, background);
        SelectObject(erase, brush);
        SelectObject(erase, pen);
        Rectangle(erase, 5, 70, 450, 75);
        EXPECT_EQ(ReleaseDC(hwnd, erase), 1);
        EXPECT_EQ(DeleteObject(brush), TRUE);
        EXPECT_EQ(DeleteObject(pen), TRUE);
        // The scan is wider than the bar, so it also finds stray pixels beside it, such as any
        // that the rectangle from 5 to 0 had left in columns 0 to 4.
        for (int x = 0; x < 500; ++x) {
            for (int y = 65; y < 80; ++y) {
                ASSERT_EQ(canvas_at(hwnd, x, y), art_pixel('.')) << x << "," << y;
            }
        }
    });
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.transcript, "rect main 5 70 450 75 #ff0000 #000000\n"
                                 "rect main 5 70 0 75 #0000ff #000000\n"
                                 "rect main 5 70 225 75 #0000ff #000000\n"
                                 "rect main 5 70 450 75 #ffffff #ffffff\n");
}

TEST(WindowDC, StretchBltOntoTheCanvasIsReportedWithItsDestination) {
    const ScriptResult result = run_with_drawing([] {
        const HWND hwnd = make_window(40, 30);
        MemoryCanvas picture(raster_from_art({"RG", "BY"}));
        const HDC dc = GetDC(hwnd);
        SetStretchBltMode(dc, COLORONCOLOR);
        EXPECT_EQ(StretchBlt(dc, 0, 0, 4, 4, picture.dc(), 0, 0, 2, 2, SRCCOPY), TRUE);
        EXPECT_EQ(StretchBlt(dc, 0, 0, 0, 0, picture.dc(), 0, 0, 2, 2, SRCCOPY), TRUE);
        // Going from 2 x 2 to 4 x 4 makes each source pixel a 2 x 2 block: (1, 1) comes from
        // source (0, 0), (2, 1) from (1, 0) and (3, 3) from (1, 1), while (4, 0) lies just
        // outside.
        EXPECT_EQ(canvas_at(hwnd, 1, 1), art_pixel('R'));
        EXPECT_EQ(canvas_at(hwnd, 2, 1), art_pixel('G'));
        EXPECT_EQ(canvas_at(hwnd, 3, 3), art_pixel('Y'));
        EXPECT_EQ(canvas_at(hwnd, 4, 0), art_pixel('.'));
        ReleaseDC(hwnd, dc);
    });
    EXPECT_EQ(result.transcript, "blt main 0 0 4 4\n"
                                 "blt main 0 0 0 0\n");
}

TEST(WindowDC, ContextsFailSoftlyOnceReleasedOrTheirWindowIsGone) {
    const ScriptResult result = run_with_drawing([] {
        EXPECT_EQ(GetDC(0), 0);
        const HWND hwnd = make_window(40, 30);
        const HDC released = GetDC(hwnd);
        // A refused release must leave the context as it was: the proper release below still
        // returns 1.
        EXPECT_EQ(ReleaseDC(hwnd + 1, released), 0); // not that window's context
        EXPECT_EQ(DeleteDC(released), FALSE);        // a window's context is released
        EXPECT_EQ(ReleaseDC(hwnd, released), 1);
        EXPECT_EQ(ReleaseDC(hwnd, released), 0);
        EXPECT_EQ(Rectangle(released, 0, 0, 5, 5), FALSE);

        const HDC orphan = GetDC(hwnd);
        MemoryCanvas picture(raster_from_art({"R"}));
        const HBITMAP bitmap = bitmap_from_raster(raster_from_art({"G"}), 4);
        EXPECT_EQ(SelectObject(orphan, bitmap), 0); // bitmaps go into memory contexts only
        // The orphan context was obtained before this, so its handle outlives the window. Drawing
        // fails with it as destination and as source, yet ReleaseDC still takes it back.
        DestroyWindow(hwnd);
        EXPECT_EQ(GetDC(hwnd), 0);
        EXPECT_EQ(Rectangle(orphan, 0, 0, 5, 5), FALSE);
        EXPECT_EQ(StretchBlt(orphan, 0, 0, 1, 1, picture.dc(), 0, 0, 1, 1, SRCCOPY), FALSE);
        EXPECT_EQ(StretchBlt(picture.dc(), 0, 0, 1, 1, orphan, 0, 0, 1, 1, SRCCOPY), FALSE);
        EXPECT_EQ(ReleaseDC(hwnd, orphan), 1);
        DeleteObject(bitmap);
    });
    EXPECT_EQ(result.transcript, ""); // nothing was drawn on a window
}

} // namespace

// A host that shows no pixels gets the very same report of what was drawn, and the program the
// very same answers, as one that keeps them.
TEST(WindowDC, WithoutPixelsTheSameDrawingIsReportedAndAnsweredAlike) {
    struct Seen {
        std::vector<int> answers;
        int16_t canvas_width = 0;
        int16_t canvas_height = 0;
        size_t canvas_pixels = 0;
        int logo_width = 0;
        int logo_height = 0;
    };
    // The returned body captures the pointer, so the Seen must live until the run is over.
    const auto draw = [](Seen* seen) {
        return [seen] {
            const HWND hwnd = make_window(60, 40);
            const HDC dc = GetDC(hwnd);
            const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            const HGDIOBJ old_brush = SelectObject(dc, red);
            MemoryCanvas picture(raster_from_art({"RG", "BY"}));
            const HBITMAP logo = LoadBitmap(1, "LOGO");
            BITMAP size{};
            GetObject(logo, sizeof size, &size);
            const HDC logo_dc = CreateCompatibleDC(dc);
            const HGDIOBJ old_bitmap = SelectObject(logo_dc, logo);
            // Braced initialisers are evaluated left to right, which fixes the order of the
            // transcript. The last two calls have a source width of 0 and a raster operation of 0;
            // their answers are not spelled out, they just have to agree between the runs.
            seen->answers = {
                Rectangle(dc, 1, 2, 30, 20),
                Rectangle(dc, 5, 5, 0, 5),
                StretchBlt(dc, 0, 0, 8, 8, picture.dc(), 0, 0, 2, 2, SRCCOPY),
                StretchBlt(dc, 0, 0, 20, 10, logo_dc, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY),
                StretchBlt(dc, 0, 0, 8, 8, picture.dc(), 0, 0, 0, 2, SRCCOPY),
                StretchBlt(dc, 0, 0, 8, 8, picture.dc(), 0, 0, 2, 2, 0),
            };
            const Raster* canvas = window_canvas(hwnd);
            seen->canvas_width = canvas->width;
            seen->canvas_height = canvas->height;
            seen->canvas_pixels = canvas->pixels.size();
            seen->logo_width = size.bmWidth;
            seen->logo_height = size.bmHeight;
            // The old bitmap and brush go back first, because GDI objects should not be deleted
            // while selected into a context.
            SelectObject(logo_dc, old_bitmap);
            DeleteDC(logo_dc);
            DeleteObject(logo);
            SelectObject(dc, old_brush);
            DeleteObject(red);
            ReleaseDC(hwnd, dc);
        };
    };
    Seen kept;
    Seen not_kept;
    const ScriptResult with_pixels = run_with_drawing(draw(&kept), true);
    const ScriptResult without_pixels = run_with_drawing(draw(&not_kept), false);
    EXPECT_EQ(with_pixels.error, "");
    // Guards the next comparison, which two empty transcripts would also pass.
    EXPECT_NE(with_pixels.transcript, "");
    EXPECT_EQ(without_pixels.transcript, with_pixels.transcript);
    EXPECT_EQ(not_kept.answers, kept.answers);
    // A logo that failed to load would leave size at zero in both runs, and the comparisons below
    // would still agree.
    EXPECT_GT(kept.logo_width, 0);
    EXPECT_EQ(not_kept.logo_width, kept.logo_width);
    EXPECT_EQ(not_kept.logo_height, kept.logo_height);
    EXPECT_EQ(not_kept.canvas_width, kept.canvas_width);
    EXPECT_EQ(not_kept.canvas_height, kept.canvas_height);
    EXPECT_EQ(kept.canvas_pixels, static_cast<size_t>(kept.canvas_width) * kept.canvas_height);
    EXPECT_EQ(not_kept.canvas_pixels, 0u) << "no pixels were allocated";
    EXPECT_TRUE(pixels_kept()) << "pixels are kept again once the run is over";
}
