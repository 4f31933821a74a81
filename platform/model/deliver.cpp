// SPDX-License-Identifier: GPL-3.0-or-later
// Where a message goes: the class procedure, the dialog procedure with the default dialog
// processing behind it, or the built-in behaviour of a control.
#include "platform/model/controls.h"
#include "platform/model/message.h"
#include "platform/model/message_queue.h"

namespace {

// Texts cannot pass through a procedure's 32-bit long parameter, so the model keeps the
// caption of top-level windows and dialogs itself.
bool is_text_transfer(const Message& m) {
    const bool text_message =
        m.message == WM_SETTEXT || m.message == WM_GETTEXT || m.message == WM_GETTEXTLENGTH;
    return text_message &&
           (m.text != nullptr || m.buffer != nullptr || m.message == WM_GETTEXTLENGTH);
}

// What a dialog does with a message its procedure left alone (returned FALSE).
LRESULT default_dialog_processing(HWND dialog, const Message& m) {
    switch (m.message) {
    case WM_CLOSE: {
        // The close box acts as the Cancel button.
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(dialog, &ps);
        EndPaint(dialog, &ps);
        return 0;
    }
    case DM_GETDEFID: {
        constexpr WORD HAS_DEFAULT_ID = 0x534B;
        const HWND button = default_button(dialog);
        const Window* window = find_window(button);
        return window == nullptr ? 0 : MAKELPARAM(static_cast<WORD>(window->id), HAS_DEFAULT_ID);
    }
    default:
        return 0;
    }
}

LRESULT deliver_to_dialog(Window& dialog, const Message& m) {
    if (is_text_transfer(m)) {
        return window_text_message(dialog, m);
    }
    const HWND hwnd = dialog.handle;
    const DlgProcFn procedure = dialog.dialog_procedure;
    const BOOL handled =
        procedure == nullptr ? FALSE : procedure(hwnd, m.message, m.wparam, m.lparam);
    if (handled != FALSE) {
        return handled;
    }
    return default_dialog_processing(hwnd, m);
}

} // namespace

LRESULT deliver(HWND hwnd, const Message& m) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return 0;
    }
    switch (window->kind) {
    case WindowKind::TopLevel: {
        if (is_text_transfer(m)) {
            return window_text_message(*window, m);
        }
        const WndProcFn procedure = window->window_procedure;
        return procedure == nullptr ? 0 : procedure(hwnd, m.message, m.wparam, m.lparam);
    }
    case WindowKind::Dialog:
        return deliver_to_dialog(*window, m);
    case WindowKind::Button:
        return button_message(*window, m);
    case WindowKind::Static:
        return static_message(*window, m);
    case WindowKind::Edit:
        return edit_message(*window, m);
    case WindowKind::ListBox:
        return list_box_message(*window, m);
    case WindowKind::ComboBox:
        return combo_box_message(*window, m);
    case WindowKind::None:
        break;
    }
    return 0;
}

void notify_parent(HWND control, WORD code) {
    const Window* window = find_window(control);
    if (window == nullptr) {
        return;
    }
    const HWND parent = window->parent;
    const WPARAM id = static_cast<WPARAM>(window->id);
    deliver(parent, Message{WM_COMMAND, id, MAKELPARAM(control, code)});
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM /*wparam*/, LPARAM /*lparam*/) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return 0;
    }
}
