// SPDX-License-Identifier: GPL-3.0-or-later
// List boxes. Every change the program makes is reported to the host; indexes arrive as
// 16-bit word parameters, so 0xFFFF is -1.
#include "platform/host.h"
#include "platform/model/controls.h"
#include "platform/model/message.h"

namespace {

// Answers the messages sent to a list box by turning them into calls on the entry and selection
// functions. Those that alter entries run inside change_entries, which makes the change first and
// reports to the host afterwards; queries only read the list. Messages not handled here go on to
// the common window text handling.
int list_index(WPARAM wparam) {
    return static_cast<int16_t>(wparam);
}

// Runs a change of the entries and reports what it changed.
template <class Change_> LRESULT change_entries(Window& list, Change_ change) {
    // Saved before the change, because the window is looked up again by handle after the host has
    // been called.
    const HWND hwnd = list.handle;
    const int selection = list.selection;
    const LRESULT result = change();
    host_changed(hwnd, Change::Entries);
    // The index is compared, not the entry: inserting at 1 while 3 is selected moves the selection
    // to 4, which is reported although the same entry stays selected.
    if (find_window(hwnd) != nullptr && find_window(hwnd)->selection != selection) {
        host_changed(hwnd, Change::Selection);
    }
    return result;
}

LRESULT entry_text(const Window& list, int index, const Message& m) {
    if (index < 0 || index >= static_cast<int>(list.entries.size()) || m.buffer == nullptr) {
        return LB_ERR;
    }
    return copy_bounded(list.entries[static_cast<std::size_t>(index)], m.buffer, m.size);
}

// The terminator is not counted, so a buffer for LB_GETTEXT needs one character more.
LRESULT entry_length(const Window& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.entries.size())) {
        return LB_ERR;
    }
    return static_cast<LRESULT>(list.entries[static_cast<std::size_t>(index)].size());
}

} // namespace

LRESULT list_box_message(Window& list, const Message& m) {
    const bool sorted = (list.style & LBS_SORT) != 0;
    switch (m.message) {
    case LB_RESETCONTENT:
        change_entries(list, [&] {
            reset_entries(list);
            return 0;
        });
        return LB_OKAY;
    case LB_ADDSTRING:
        // Refused before change_entries, so the host hears of no change.
        if (m.text == nullptr) {
            return LB_ERR;
        }
        return change_entries(list, [&] { return add_entry(list, m.text, sorted); });
    case LB_INSERTSTRING:
        if (m.text == nullptr) {
            return LB_ERR;
        }
        // Goes in at the given index even in an LBS_SORT list; -1 appends.
        return change_entries(list,
                              [&] { return insert_entry(list, list_index(m.wparam), m.text); });
    case LB_DELETESTRING:
        return change_entries(list, [&] { return delete_entry(list, list_index(m.wparam)); });
    case LB_DIR:
        if (m.text == nullptr) {
            return LB_ERR;
        }
        return change_entries(
            list, [&] { return add_directory_entries(list, m.wparam, m.text, sorted); });
    case LB_SETCURSEL: {
        // An index out of range, -1 included, clears the selection and returns LB_ERR. The host is
        // told only if the selection really moved, and the parent gets no LBN_SELCHANGE from here.
        const int before = list.selection;
        const LRESULT result = set_selection(list, list_index(m.wparam));
        if (list.selection != before) {
            host_changed(list.handle, Change::Selection);
        }
        return result;
    }
    case LB_GETCURSEL:
        return list.selection;
    case LB_GETTEXT:
        return entry_text(list, list_index(m.wparam), m);
    case LB_GETTEXTLEN:
        return entry_length(list, list_index(m.wparam));
    case LB_GETCOUNT:
        return static_cast<LRESULT>(list.entries.size());
    case LB_FINDSTRINGEXACT:
        // The search begins after the given index and wraps round, so -1 starts at the first
        // entry.
        return find_entry_exact(list, list_index(m.wparam), m.text);
    default:
        return window_text_message(list, m);
    }
}
