// SPDX-License-Identifier: GPL-3.0-or-later
// Static texts, frames, icons and edit controls. A static control keeps only its text; an edit
// control also keeps its selection and the most characters that the user may type into it.
#include <algorithm>

#include "platform/host.h"
#include "platform/model/controls.h"
#include "platform/model/message.h"

namespace {

int text_length(const Window& edit) {
    return static_cast<int>(edit.text.size());
}

} // namespace

LRESULT static_message(Window& control, const Message& m) {
    return window_text_message(control, m);
}

void select_edit_text(Window& edit, int start, int end) {
    const int length = text_length(edit);
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::clamp(start, 0, length);
    if (start > end) {
        std::swap(start, end);
    }
    if (start == edit.edit_start && end == edit.edit_end) {
        return;
    }
    edit.edit_start = start;
    edit.edit_end = end;
    host_changed(edit.handle, Change::Selection);
}

LRESULT edit_message(Window& edit, const Message& m) {
    switch (m.message) {
    case EM_GETSEL:
        return MAKELPARAM(static_cast<WORD>(edit.edit_start), static_cast<WORD>(edit.edit_end));
    case EM_SETSEL:
        select_edit_text(edit, static_cast<int16_t>(LOWORD(m.lparam)),
                         static_cast<int16_t>(HIWORD(m.lparam)));
        return TRUE;
    case EM_LIMITTEXT:
        edit.text_limit = m.wparam;
        host_changed(edit.handle, Change::Limit);
        return 0;
    default: {
        const LRESULT result = window_text_message(edit, m);
        if (m.message == WM_SETTEXT) {
            // A new text leaves the caret at its start, nothing selected.
            edit.edit_start = 0;
            edit.edit_end = 0;
        }
        return result;
    }
    }
}
