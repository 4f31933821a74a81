// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes: an edit field (the window's text) over a list. Picking an entry, by the user
// or by CB_SETCURSEL, puts it into the edit field.
#include "platform/host.h"
#include "platform/model/controls.h"
#include "platform/model/message.h"

namespace {

// Answers the CB_ messages about a combo box's entries, selection and text, and passes the rest to
// window_text_message. Handlers that alter the list do so through the shared entry functions, then
// compare the selection with the one noted on entry to decide whether the host hears of it.
// Indexes are read from wparam as signed 16-bit numbers, so 0xFFFF arrives as -1, with which
// CB_SETCURSEL selects nothing.
int combo_index(WPARAM wparam) {
    return static_cast<int16_t>(wparam);
}

bool in_range(const Window& combo, int index) {
    return index >= 0 && index < static_cast<int>(combo.entries.size());
}

void entries_changed(Window& combo, int selection_before) {
    const HWND hwnd = combo.handle;
    host_changed(hwnd, Change::Entries);
    if (combo.selection != selection_before) {
        host_changed(hwnd, Change::Selection);
    }
}

} // namespace

LRESULT combo_box_message(Window& combo, const Message& m) {
    // Noted before the handlers run, because changing the entries may change the selection too.
    const int before = combo.selection;
    switch (m.message) {
    case CB_ADDSTRING: {
        if (m.text == nullptr) {
            return CB_ERR;
        }
        const int index = add_entry(combo, m.text, (combo.style & CBS_SORT) != 0);
        entries_changed(combo, before);
        return index;
    }
    case CB_DELETESTRING: {
        const int left = delete_entry(combo, combo_index(m.wparam));
        // A failed delete left the list as it was, so the host is not told.
        if (left != LB_ERR) {
            entries_changed(combo, before);
        }
        return left;
    }
    case CB_RESETCONTENT:
        reset_entries(combo);
        entries_changed(combo, before);
        if (!combo.text.empty()) {
            set_window_text(combo, "");
        }
        return 0;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(combo.entries.size());
    case CB_GETCURSEL:
        return combo.selection;
    case CB_SETCURSEL: {
        const int result = set_selection(combo, combo_index(m.wparam));
        if (combo.selection != before) {
            host_changed(combo.handle, Change::Selection);
        }
        // The text is replaced even when the selection stayed the same, since the edit field may
        // hold something else by then. With three entries, index 5 gives CB_ERR and clears both
        // the selection and the text.
        const std::string shown =
            result == CB_ERR ? std::string() : combo.entries[static_cast<std::size_t>(result)];
        set_window_text(combo, shown.c_str());
        return result;
    }
    case CB_GETLBTEXT: {
        const int index = combo_index(m.wparam);
        // The range is tested first because indexing a vector with [] does no check of its own.
        if (!in_range(combo, index) || m.buffer == nullptr) {
            return CB_ERR;
        }
        return copy_bounded(combo.entries[static_cast<std::size_t>(index)], m.buffer, m.size);
    }
    case CB_GETLBTEXTLEN: {
        const int index = combo_index(m.wparam);
        // The length leaves out the terminator, so a buffer for CB_GETLBTEXT needs one character
        // more.
        return in_range(combo, index)
                   ? static_cast<LRESULT>(combo.entries[static_cast<std::size_t>(index)].size())
                   : CB_ERR;
    }
    default:
        return window_text_message(combo, m);
    }
}
