// SPDX-License-Identifier: GPL-3.0-or-later
// Window handles run from 0x1000 to 0x3FFF, apart from the GDI and KERNEL ranges. A freed
// handle is not reused until the counter has gone round, so a stale handle names nothing.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/model/window.h"

namespace {

// Owns every window in a map by handle and keeps a second list of the handles in creation order.
// Both must change together, because main_window and other walkers use the result of find_window
// for a listed handle without a null test. A Window pointer stays good while other windows are
// added or removed, and ends when its own window is removed or the table is cleared.
constexpr HWND FIRST_HANDLE = 0x1000;
constexpr HWND LAST_HANDLE = 0x3FFF;

struct WindowTable {
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> order; // creation order
    HWND next = FIRST_HANDLE;
};

WindowTable& window_table() {
    static WindowTable instance;
    return instance;
}

HWND take_handle() {
    WindowTable& t = window_table();
    // 0x3FFF - 0x1000 + 1 makes 12288 handles; each is tried once before the table counts as full.
    const uint32_t size = static_cast<uint32_t>(LAST_HANDLE - FIRST_HANDLE) + 1;
    for (uint32_t tried = 0; tried < size; ++tried) {
        const HWND candidate = t.next;
        t.next = t.next == LAST_HANDLE ? FIRST_HANDLE : static_cast<HWND>(t.next + 1);
        if (t.windows.find(candidate) == t.windows.end()) {
            return candidate;
        }
    }
    return 0;
}

} // namespace

Window* find_window(HWND hwnd) {
    auto& windows = window_table().windows;
    auto found = windows.find(hwnd);
    return found == windows.end() ? nullptr : found->second.get();
}

Window* add_window(WindowKind kind) {
    const HWND handle = take_handle();
    if (handle == 0) {
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->handle = handle;
    window->kind = kind;
    Window* result = window.get();
    window_table().windows.emplace(handle, std::move(window));
    window_table().order.push_back(handle);
    return result;
}

void remove_window(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    // A copy is needed, since removing a child also erases it from this window's own list.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        remove_window(child);
    }
    if (Window* parent = find_window(window->parent)) {
        std::erase(parent->children, hwnd);
    }
    std::erase(window_table().order, hwnd);
    window_table().windows.erase(hwnd);
}

// Returns a copy, so a caller can create or destroy windows during its walk.
std::vector<HWND> all_windows() {
    return window_table().order;
}

// The handle counter is left where it is, so the next run does not start again at the first
// handle.
int clear_windows() {
    const int count = static_cast<int>(window_table().order.size());
    window_table().windows.clear();
    window_table().order.clear();
    return count;
}

HWND main_window() {
    for (HWND hwnd : window_table().order) {
        if (find_window(hwnd)->kind == WindowKind::TopLevel) {
            return hwnd;
        }
    }
    return 0;
}

// A rectangle from 100 to 420 with borders of 4 on both sides gives 320 - 8 = 312. Wide borders
// can make the result negative.
int16_t client_width(const Window& window) {
    return static_cast<int16_t>(window.rect.right - window.rect.left - window.insets.left -
                                window.insets.right);
}

int16_t client_height(const Window& window) {
    return static_cast<int16_t>(window.rect.bottom - window.rect.top - window.insets.top -
                                window.insets.bottom);
}
