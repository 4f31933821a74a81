// SPDX-License-Identifier: GPL-3.0-or-later
// The focus of a dialog and the default push button that follows it, as the Windows dialog
// manager keeps them: the push button with the focus is the one that Enter presses and that
// shows the thick border; with the focus anywhere else, the template's default push button is.
// When the dialog manager itself moves the focus to an edit field, its whole text is selected.
#include "platform/host.h"
#include "platform/model/controls.h"

namespace {

bool is_push_button(const Window& window) {
    const DWORD type = button_type(window);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

} // namespace

HWND default_button(HWND dialog) {
    const Window* window = find_window(dialog);
    if (window == nullptr || window->kind != WindowKind::Dialog) {
        return 0;
    }
    const Window* focus = find_window(window->focus);
    if (focus != nullptr && focus->parent == dialog && is_push_button(*focus)) {
        return focus->handle;
    }
    return template_default_button(dialog);
}

void set_dialog_focus(Window& dialog, HWND control, bool tell_host) {
    if (dialog.kind != WindowKind::Dialog || dialog.focus == control) {
        return;
    }
    const HWND dialog_handle = dialog.handle;
    const HWND old_default = default_button(dialog_handle);
    dialog.focus = control;
    const HWND new_default = default_button(dialog_handle);
    if (old_default != new_default) {
        if (old_default != 0) {
            host_changed(old_default, Change::Default);
        }
        if (new_default != 0) {
            host_changed(new_default, Change::Default);
        }
    }
    if (tell_host && control != 0) {
        host_changed(control, Change::Focus);
    }
}

void dialog_manager_focus(Window& dialog, HWND control) {
    set_dialog_focus(dialog, control, true);
    Window* edit = find_window(control);
    if (edit != nullptr && edit->kind == WindowKind::Edit && edit->parent == dialog.handle) {
        // Told even when the selection was all of the text already: the host may have let
        // it go when the field lost the focus.
        edit->edit_start = 0;
        edit->edit_end = static_cast<int>(edit->text.size());
        host_changed(control, Change::Selection);
    }
}

Window* focus_dialog_of(const Window& control) {
    if (!control.enabled || !control.visible) {
        return nullptr;
    }
    Window* dialog = find_window(control.parent);
    return dialog == nullptr || dialog->kind != WindowKind::Dialog ? nullptr : dialog;
}
