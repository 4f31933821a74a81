// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: paints the logo scaled to the client area and serves the menu.
#include "shell/main_window.h"

#include "convert_dialog/convert_dialog.h"
#include "dialogs/run_dialog.h"
#include "resources/ids.h"
#include "shell/about_box.h"

namespace {

HBITMAP g_logo = 0;
// Client size from the last WM_SIZE; 0 before the first one.
uint16_t g_client_width = 0;
uint16_t g_client_height = 0;

// Truncates toward zero; sizes beyond the 16-bit range (a client area far larger than any
// screen) are held at its edge.
int16_t truncate_to_int16(double value) {
    if (value >= 32767.0) {
        return 32767;
    }
    if (value <= -32768.0) {
        return -32768;
    }
    return static_cast<int16_t>(value);
}

// Scales the whole bitmap of memory to the client area, keeping its proportions: fitted to the
// height when the client area is relatively wider than the picture, else (also when the two
// are alike) to the width. Products come before the division; quotients truncate toward zero.
void paint_scaled(HDC hdc, HDC memory, const BITMAP& bm) {
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0) {
        return;
    }
    SetStretchBltMode(hdc, COLORONCOLOR);
    const double cw = g_client_width;
    const double ch = g_client_height;
    const double bw = bm.bmWidth;
    const double bh = bm.bmHeight;
    int16_t width = 0;
    int16_t height = 0;
    if (cw / bw > ch / bh) {
        width = truncate_to_int16((bw * ch) / bh);
        height = truncate_to_int16(ch);
    } else {
        width = truncate_to_int16(cw);
        height = truncate_to_int16((bh * cw) / bw);
    }
    StretchBlt(hdc, 0, 0, width, height, memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
}

void paint_logo(HWND window) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(window, &ps);
    SetBkMode(hdc, TRANSPARENT);

    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ previous = SelectObject(memory, g_logo);
    if (previous != 0) {
        BITMAP bm{};
        GetObject(g_logo, sizeof bm, &bm);
        paint_scaled(hdc, memory, bm);
        SelectObject(memory, previous);
    }
    DeleteDC(memory);
    EndPaint(window, &ps);
}

} // namespace

LRESULT WNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        g_logo = LoadBitmap(g_instance, "LOGO");
        return 0;
    case WM_MOVE:
        return 0;
    case WM_SIZE:
        g_client_width = LOWORD(static_cast<DWORD>(lparam));
        g_client_height = HIWORD(static_cast<DWORD>(lparam));
        return 0;
    case WM_PAINT:
        paint_logo(window);
        return 0;
    case WM_CLOSE:
        DeleteObject(g_logo);
        g_logo = 0;
        DestroyWindow(window);
        if (window == g_main_window) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_COMMAND:
        switch (wparam) {
        case CMD_CONVERT:
            run_dialog(DLG_CONVERT, g_main_window, CONVERTMSGPROC);
            return 0;
        case CMD_EXIT:
            SendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        case CMD_ABOUT:
            run_dialog(DLG_ABOUT, g_main_window, ABOUTMSGPROC);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
        }
    default:
        return DefWindowProc(window, message, wparam, lparam);
    }
}
