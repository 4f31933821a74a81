// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of a dialog by id, and window texts.
#include "platform/model/controls.h"
#include "platform/model/message.h"

// Finds a dialog's controls by id and reads or writes their texts and check marks. GetDlgItem
// searches the direct children in order, so the first of several with the same id wins, and 0
// means there is none. The text functions hand that handle on untested, as deliver answers 0 for a
// handle that names no window.
HWND GetDlgItem(HWND dialog, int id) {
    const Window* window = find_window(dialog);
    if (window == nullptr) {
        return 0;
    }
    for (HWND child : window->children) {
        if (find_window(child)->id == id) {
            return child;
        }
    }
    return 0;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    deliver(hwnd, Message{WM_SETTEXT, 0, 0, text == nullptr ? "" : text});
}

// At most max - 1 characters and a terminator; the count copied.
int GetWindowText(HWND hwnd, LPSTR buffer, int max) {
    // Emptied first, so the caller finds a terminated string even if no window answers.
    if (buffer != nullptr && max > 0) {
        buffer[0] = '\0';
    }
    if (max <= 0) {
        return 0;
    }
    // wparam takes at most 0xFFFF here, so a max of 70000 goes in as 65535, while the last field
    // carries it whole.
    const WPARAM room = static_cast<WPARAM>(max > 0xFFFF ? 0xFFFF : max);
    return static_cast<int>(deliver(hwnd, Message{WM_GETTEXT, room, 0, nullptr, buffer, max}));
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, max);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessage(GetDlgItem(dialog, id), message, wparam, lparam);
}

// Checks the button check and clears every other button with an id from first to last.
void CheckRadioButton(HWND dialog, int first, int last, int check) {
    const Window* window = find_window(dialog);
    if (window == nullptr) {
        return;
    }
    // A copy, so the loop does not depend on the list staying unchanged while set_check calls the
    // host.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        Window* button = find_window(child);
        if (button != nullptr && has_check_mark(*button) && button->id >= first &&
            button->id <= last) {
            // With ids 10 to 12 and check 11, only 11 ends up checked; a check of 20 clears all
            // three.
            set_check(*button, button->id == check);
        }
    }
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const Window* button = find_window(GetDlgItem(dialog, id));
    // 0 also stands for a missing control or one that has no check mark.
    return button != nullptr && has_check_mark(*button) && button->checked ? 1 : 0;
}
