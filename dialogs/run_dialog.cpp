// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program runs a modal dialog, and where the dialogs it owns are placed.
#include "dialogs/run_dialog.h"

HINSTANCE g_instance = 0;
HWND g_main_window = 0;

int run_dialog(UINT template_id, HWND owner, DlgProcFn procedure) {
    DlgProcFn instance = MakeProcInstance(procedure, g_instance);
    const int result = DialogBox(g_instance, template_id, owner, instance);
    FreeProcInstance(instance);
    return result;
}

// Centres a dialog over the main window's client area. Nothing keeps it on the screen.
void place_dialog(HWND dialog, int16_t vertical_offset) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    const int16_t w = static_cast<int16_t>(rect.right - rect.left);
    const int16_t h = static_cast<int16_t>(rect.bottom - rect.top);

    RECT client{};
    GetClientRect(g_main_window, &client);
    const int16_t cw = static_cast<int16_t>(client.right - client.left);
    const int16_t ch = static_cast<int16_t>(client.bottom - client.top);

    POINT point{static_cast<int16_t>(cw / 2), static_cast<int16_t>(ch / 2)};
    ClientToScreen(g_main_window, &point);
    point.x = static_cast<int16_t>(point.x - w / 2);
    point.y = static_cast<int16_t>(point.y - h / 2);
    if (vertical_offset != 0) {
        point.y = static_cast<int16_t>(point.y + vertical_offset);
    }
    MoveWindow(dialog, point.x, point.y, w, h, FALSE);
}
