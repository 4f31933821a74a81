// SPDX-License-Identifier: GPL-3.0-or-later
// The entries and the selection of list boxes and combo boxes.
#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/model/controls.h"

namespace {

// List box indices are signed 16-bit numbers: a list holds no more entries than they reach.
constexpr int MAX_ENTRIES = 32767;

// Byte order: each character compared as an unsigned byte, which is how std::string's
// compare (memcmp) orders them.
bool byte_less(const std::string& a, const std::string& b) {
    return a.compare(b) < 0;
}

} // namespace

int add_entry(Window& list, const std::string& text, bool sorted) {
    auto& entries = list.entries;
    // Entries often come in order (a directory listing does): one that sorts after the last
    // goes to the end, where the search would put it.
    auto at = !sorted || entries.empty() || !byte_less(text, entries.back())
                  ? entries.end()
                  : std::upper_bound(entries.begin(), entries.end(), text, byte_less);
    return insert_entry(list, static_cast<int>(at - entries.begin()), text);
}

int insert_entry(Window& list, int index, const std::string& text) {
    auto& entries = list.entries;
    const int count = static_cast<int>(entries.size());
    if (index == -1) {
        index = count;
    }
    if (index < 0 || index > count) {
        return LB_ERR;
    }
    if (count >= MAX_ENTRIES) {
        return LB_ERRSPACE;
    }
    entries.insert(entries.begin() + index, text);
    if (list.selection >= index) {
        ++list.selection; // the selected entry stays selected
    }
    return index;
}

int delete_entry(Window& list, int index) {
    auto& entries = list.entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return LB_ERR;
    }
    entries.erase(entries.begin() + index);
    if (list.selection == index) {
        list.selection = -1;
    } else if (list.selection > index) {
        --list.selection;
    }
    return static_cast<int>(entries.size());
}

void reset_entries(Window& list) {
    list.entries.clear();
    list.selection = -1;
}

int set_selection(Window& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.entries.size())) {
        list.selection = -1;
        return LB_ERR;
    }
    list.selection = index;
    return index;
}

int find_entry_exact(const Window& list, int start, const char* text) {
    if (text == nullptr) {
        return LB_ERR;
    }
    const int count = static_cast<int>(list.entries.size());
    if (start < -1 || start >= count) {
        start = -1;
    }
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        if (ascii_equal_ignoring_case(list.entries[static_cast<std::size_t>(index)], text)) {
            return index;
        }
    }
    return LB_ERR;
}
