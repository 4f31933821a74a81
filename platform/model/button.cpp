// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons: push buttons, the default push button, radio buttons and check boxes.
#include "platform/host.h"
#include "platform/model/controls.h"
#include "platform/model/message.h"

// Classifies buttons by the type bits of their style and keeps their check marks. The predicates
// rest on the masked type, and a window of another kind yields 0xFFFFFFFF, which equals no button
// type, so callers may test a control without looking at its kind first. BM_SETCHECK and
// check_in_group both change marks through set_check, but only the latter also clears the
// neighbours in the group.
DWORD button_type(const Window& window) {
    return window.kind == WindowKind::Button ? (window.style & BS_TYPEMASK) : 0xFFFFFFFFu;
}

bool is_default_button(const Window& window) {
    return button_type(window) == BS_DEFPUSHBUTTON;
}

bool is_radio_button(const Window& window) {
    const DWORD type = button_type(window);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool has_check_mark(const Window& window) {
    const DWORD type = button_type(window);
    return is_radio_button(window) || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

HWND template_default_button(HWND dialog) {
    const Window* window = find_window(dialog);
    if (window == nullptr) {
        return 0;
    }
    for (HWND child : window->children) {
        if (is_default_button(*find_window(child))) {
            return child;
        }
    }
    return 0;
}

void set_check(Window& button, bool checked) {
    if (button.checked == checked) {
        return;
    }
    // Stored before the host is told, so a host that reads the button during the call sees the new
    // mark.
    button.checked = checked;
    host_changed(button.handle, Change::Check);
}

void check_in_group(Window& button) {
    const Window* parent = find_window(button.parent);
    if (parent == nullptr) {
        set_check(button, true);
        return;
    }
    const std::vector<HWND>& order = parent->children;
    std::size_t at = 0;
    while (at < order.size() && order[at] != button.handle) {
        ++at;
    }
    if (at == order.size()) {
        set_check(button, true);
        return;
    }
    // Walks back to the group's start, then on to its end. With children A (WS_GROUP), B, C, D
    // (WS_GROUP) and C checked, at is 2, first stops at 0 and end at 3, so only A and B can be
    // cleared.
    std::size_t first = at;
    while (first > 0 && (find_window(order[first])->style & WS_GROUP) == 0) {
        --first;
    }
    std::size_t end = at + 1;
    while (end < order.size() && (find_window(order[end])->style & WS_GROUP) == 0) {
        ++end;
    }
    set_check(button, true);
    for (std::size_t i = first; i < end && i < order.size(); ++i) {
        Window* other = find_window(order[i]);
        if (other != &button && button_type(*other) == BS_AUTORADIOBUTTON) {
            set_check(*other, false);
        }
    }
}

LRESULT button_message(Window& button, const Message& m) {
    switch (m.message) {
    case BM_GETCHECK:
        return button.checked ? 1 : 0;
    case BM_SETCHECK:
        // Push buttons ignore the request. A nonzero wparam counts as checked, and the rest of the
        // group keeps its marks.
        if (has_check_mark(button)) {
            set_check(button, m.wparam != 0);
        }
        return 0;
    default:
        return window_text_message(button, m);
    }
}
