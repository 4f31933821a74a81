// SPDX-License-Identifier: GPL-3.0-or-later
// DialogBox: build the dialog, WM_INITDIALOG, then a modal loop until EndDialog. The owner
// is disabled while the dialog runs. Dialogs nest: a dialog's command may run another.
#include <algorithm>

#include "platform/host.h"
#include "platform/model/controls.h"
#include "platform/model/dialogs.h"
#include "platform/model/message.h"
#include "platform/model/message_queue.h"

namespace {

std::vector<HWND>& dialog_stack() {
    static std::vector<HWND> stack;
    return stack;
}

bool running(HWND dialog) {
    const Window* window = find_window(dialog);
    return window != nullptr && !window->dialog_ended;
}

// The control that takes the focus first: the first tab stop, else the first control.
HWND first_focus(const Window& dialog) {
    for (HWND child : dialog.children) {
        if ((find_window(child)->style & WS_TABSTOP) != 0) {
            return child;
        }
    }
    return dialog.children.empty() ? 0 : dialog.children.front();
}

// Delivers what is queued and the paints that are due (of the main window too, so that a
// resize during a dialog still paints), else lets the user act.
void modal_loop(HWND dialog) {
    while (running(dialog)) {
        if (!dispatch_pending()) {
            host_wait_for_input();
        }
    }
}

} // namespace

const std::vector<HWND>& running_dialogs() {
    return dialog_stack();
}

void clear_running_dialogs() {
    dialog_stack().clear();
}

int dialog_box_indirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                        DlgProcFn procedure) {
    if (dialog == nullptr) {
        return -1;
    }
    const HWND hwnd = build_dialog(*dialog, owner, procedure, instance);
    if (hwnd == 0) {
        return -1;
    }
    dialog_stack().push_back(hwnd);
    host_changed(hwnd, Change::Created);

    const Window* owner_window = find_window(owner);
    const bool disable_owner = owner_window != nullptr && owner_window->enabled;
    if (disable_owner) {
        EnableWindow(owner, FALSE);
    }
    host_dialog_opened(hwnd);
    if (Window* window = find_window(hwnd)) {
        const HWND focus = first_focus(*window);
        set_dialog_focus(*window, focus, false);
        const LRESULT set_focus = deliver(hwnd, Message{WM_INITDIALOG, focus, 0});
        // TRUE: the dialog manager gives the first control the focus, with what WM_INITDIALOG
        // put into an edit field selected.
        window = find_window(hwnd);
        if (set_focus != FALSE && window != nullptr && window->focus == focus && focus != 0) {
            dialog_manager_focus(*window, focus);
        }
    }
    if (running(hwnd) && (dialog->style & WS_VISIBLE) != 0) {
        ShowWindow(hwnd, SW_SHOW);
    }
    modal_loop(hwnd);

    int result = -1; // a dialog destroyed without EndDialog
    if (const Window* window = find_window(hwnd)) {
        result = window->dialog_result;
        host_dialog_ended(hwnd, result);
        DestroyWindow(hwnd);
    }
    std::erase(dialog_stack(), hwnd);
    if (disable_owner) {
        EnableWindow(owner, TRUE);
    }
    return result;
}

int DialogBox(HINSTANCE instance, UINT template_id, HWND owner, DlgProcFn procedure) {
    return dialog_box_indirect(instance, resource_dialog(template_id), owner, procedure);
}

void EndDialog(HWND dialog, int result) {
    Window* window = find_window(dialog);
    if (window == nullptr || window->kind != WindowKind::Dialog) {
        return;
    }
    window->dialog_ended = true;
    window->dialog_result = result;
}

DlgProcFn MakeProcInstance(DlgProcFn proc, HINSTANCE /*instance*/) {
    return proc;
}

void FreeProcInstance(DlgProcFn /*proc*/) {}

// Modal too: what is queued is delivered first, then the host asks the user.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    dispatch_queued();
    const Window* owner_window = find_window(owner);
    const bool disable_owner = owner_window != nullptr && owner_window->enabled;
    if (disable_owner) {
        EnableWindow(owner, FALSE);
    }
    const int answer = host_message_box(owner_window == nullptr ? 0 : owner,
                                        text == nullptr ? "" : text, caption, style);
    if (disable_owner) {
        EnableWindow(owner, TRUE);
    }
    return answer;
}

void MessageBeep(UINT /*type*/) {
    host_beep();
}
