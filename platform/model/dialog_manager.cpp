// SPDX-License-Identifier: GPL-3.0-or-later
// What the user does, as a host reports it: each runs the program's reaction at once, the way
// the Windows 3.x dialog manager does. A control that the user clicks, types into or selects in
// takes the focus first, as it does under the mouse and the keyboard.
#include "platform/input.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/model/controls.h"
#include "platform/model/geometry.h"
#include "platform/model/message.h"
#include "platform/model/paint.h"

namespace {

bool usable(const Window* window) {
    return window != nullptr && window->enabled;
}

// WM_COMMAND for a dialog's button id, as if that button had been pressed.
void command_for(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (button != 0 && !find_window(button)->enabled) {
        return; // a disabled button does nothing
    }
    deliver(dialog, Message{WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(button, BN_CLICKED)});
}

// The control the user acts on takes the focus of its dialog.
void focus_for_input(const Window& control) {
    if (Window* dialog = focus_dialog_of(control)) {
        set_dialog_focus(*dialog, control.handle, true);
    }
}

// The mnemonic of a text: the character after a single '&' ("&&" is a plain '&'), 0 for none.
char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] != '&') {
            return text[i + 1];
        }
        ++i;
    }
    return 0;
}

bool same_letter(char a, char b) {
    return ascii_lower(a) == ascii_lower(b);
}

// A static text or a group box hands its mnemonic on to the next control that takes the focus.
bool is_label(const Window& control) {
    if (control.kind == WindowKind::Static) {
        return (control.style & SS_TYPEMASK) <= SS_RIGHT;
    }
    return button_type(control) == BS_GROUPBOX;
}

bool takes_focus(const Window& control) {
    return control.enabled && control.visible && !is_label(control) &&
           control.kind != WindowKind::Static;
}

} // namespace

void input_focus(HWND control) {
    const Window* window = find_window(control);
    if (window != nullptr) {
        focus_for_input(*window);
    }
}

// Only buttons and texts have mnemonics: what is typed into an edit field is no name.
bool has_mnemonic(const Window* control, char letter) {
    return control != nullptr && control->enabled && control->visible &&
           (control->kind == WindowKind::Button || is_label(*control)) &&
           same_letter(mnemonic_of(control->text), letter);
}

// The controls are searched in tab order from the one after the focus, wrapping round, as the
// dialog manager does. A letter that one button alone has presses it; a letter that several
// controls share only moves the focus to the next of them, so that a second press of the key
// never does what the first one did not say.
bool input_mnemonic(HWND dialog, char letter) {
    Window* window = find_window(dialog);
    if (!usable(window) || window->kind != WindowKind::Dialog || letter == 0) {
        return false;
    }
    const std::vector<HWND> order = window->children;
    const std::size_t count = order.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (order[i] == window->focus) {
            start = i + 1;
        }
    }
    const Window* found = nullptr;
    std::size_t found_at = 0;
    int sharing = 0;
    for (std::size_t step = 0; step < count; ++step) {
        const Window* control = find_window(order[(start + step) % count]);
        if (has_mnemonic(control, letter)) {
            if (found == nullptr) {
                found = control;
                found_at = step;
            }
            ++sharing;
        }
    }
    if (found == nullptr) {
        return false;
    }
    if (!is_label(*found)) {
        if (sharing == 1) {
            input_click(found->handle);
        } else {
            dialog_manager_focus(*window, found->handle);
        }
        return true;
    }
    // A label hands the focus on to the next control that takes it.
    for (std::size_t next = 1; next < count; ++next) {
        const Window* target = find_window(order[(start + found_at + next) % count]);
        if (target != nullptr && takes_focus(*target)) {
            dialog_manager_focus(*window, target->handle);
            return true;
        }
    }
    return true;
}

void input_menu(HWND window, UINT id) {
    PostMessage(window, WM_COMMAND, id, 0);
}

void input_click(HWND button) {
    Window* window = find_window(button);
    if (!usable(window) || window->kind != WindowKind::Button) {
        return;
    }
    focus_for_input(*window);
    const DWORD type = button_type(*window);
    if (type == BS_AUTORADIOBUTTON) {
        check_in_group(*window);
    } else if (type == BS_AUTOCHECKBOX) {
        set_check(*window, !window->checked);
    }
    notify_parent(button, BN_CLICKED);
}

void input_select(HWND list, int index) {
    Window* window = find_window(list);
    if (!usable(window)) {
        return;
    }
    focus_for_input(*window);
    if (window->kind == WindowKind::ListBox) {
        set_selection(*window, index);
        if ((window->style & LBS_NOTIFY) != 0) {
            notify_parent(list, LBN_SELCHANGE);
        }
    } else if (window->kind == WindowKind::ComboBox) {
        // The host's combo box shows the chosen entry in its field itself.
        if (set_selection(*window, index) != LB_ERR) {
            window->text = window->entries[static_cast<std::size_t>(index)];
        }
        notify_parent(list, CBN_SELCHANGE);
    }
}

void input_double_click(HWND list) {
    const Window* window = find_window(list);
    if (!usable(window)) {
        return;
    }
    focus_for_input(*window);
    window = find_window(list);
    if (window == nullptr) {
        return;
    }
    if (window->kind == WindowKind::ListBox && (window->style & LBS_NOTIFY) != 0) {
        notify_parent(list, LBN_DBLCLK);
    } else if (window->kind == WindowKind::ComboBox) {
        notify_parent(list, CBN_DBLCLK);
    }
}

void input_type(HWND control, const char* text) {
    Window* window = find_window(control);
    if (!usable(window)) {
        return;
    }
    focus_for_input(*window);
    if (window->kind == WindowKind::Edit) {
        std::string typed = text == nullptr ? "" : text;
        const std::size_t limit = static_cast<std::size_t>(window->text_limit);
        if (limit > 0 && typed.size() > limit) {
            // What goes beyond the limit is refused, with the beep.
            typed.resize(limit);
            MessageBeep(0);
        }
        if (typed == window->text) {
            return;
        }
        window->text = typed;
        window->edit_start = window->edit_end = static_cast<int>(typed.size());
        notify_parent(control, EN_CHANGE);
    } else if (window->kind == WindowKind::ComboBox) {
        window->text = text == nullptr ? "" : text;
        notify_parent(control, CBN_EDITCHANGE);
    }
}

namespace {

// Tab and Shift+Tab: the next (previous) tab stop that can take the focus, wrapping round.
void move_to_tab_stop(Window& dialog, int step) {
    const std::vector<HWND> order = dialog.children;
    const int count = static_cast<int>(order.size());
    int at = step > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        if (order[static_cast<std::size_t>(i)] == dialog.focus) {
            at = i;
        }
    }
    for (int i = 1; i <= count; ++i) {
        const int index = ((at + step * i) % count + count) % count;
        const Window* control = find_window(order[static_cast<std::size_t>(index)]);
        if (control != nullptr && (control->style & WS_TABSTOP) != 0 && takes_focus(*control)) {
            dialog_manager_focus(dialog, control->handle);
            return;
        }
    }
}

} // namespace

// Enter presses the default push button, which follows the focus (IDOK when there is none);
// Escape is Cancel; Tab and Shift+Tab move the focus among the tab stops.
void input_key(HWND dialog, Key key) {
    Window* window = find_window(dialog);
    if (!usable(window) || window->kind != WindowKind::Dialog) {
        return;
    }
    switch (key) {
    case Key::Escape:
        command_for(dialog, IDCANCEL);
        return;
    case Key::Tab:
    case Key::BackTab:
        move_to_tab_stop(*window, key == Key::Tab ? 1 : -1);
        return;
    case Key::Enter: {
        const Window* button = find_window(default_button(dialog));
        command_for(dialog, button == nullptr ? IDOK : button->id);
        return;
    }
    }
}

void input_close(HWND window) {
    deliver(window, Message{WM_CLOSE, 0, 0});
}

// The client area takes the new size; WM_SIZE tells the program, and the class styles say
// whether all of it must be painted again or only what has come into view.
void input_resize(HWND hwnd, int16_t width, int16_t height) {
    Window* window = find_window(hwnd);
    if (window == nullptr ||
        (window->kind != WindowKind::TopLevel && window->kind != WindowKind::Dialog)) {
        return;
    }
    width = std::max<int16_t>(width, 0);
    height = std::max<int16_t>(height, 0);
    const RECT old_client{0, 0, client_width(*window), client_height(*window)};
    set_client_size(*window, width, height);
    deliver(hwnd,
            Message{WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height))});

    window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    if ((window->class_style & (CS_HREDRAW | CS_VREDRAW)) != 0) {
        invalidate_window(*window, nullptr, true);
        return;
    }
    if (width > old_client.right) {
        const RECT right{old_client.right, 0, width, height};
        invalidate_window(*window, &right, true);
    }
    if (height > old_client.bottom) {
        const RECT below{0, old_client.bottom, width, height};
        invalidate_window(*window, &below, true);
    }
}

void input_move(HWND hwnd, int16_t x, int16_t y) {
    Window* window = find_window(hwnd);
    if (window == nullptr ||
        (window->kind != WindowKind::TopLevel && window->kind != WindowKind::Dialog)) {
        return;
    }
    const int16_t width = static_cast<int16_t>(window->rect.right - window->rect.left);
    const int16_t height = static_cast<int16_t>(window->rect.bottom - window->rect.top);
    window->rect = RECT{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    const POINT origin = client_origin(*window);
    deliver(hwnd, Message{WM_MOVE, 0,
                          MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y))});
}
