// SPDX-License-Identifier: GPL-3.0-or-later
// The read-only view of the model for hosts.
#include "platform/view.h"

#include "platform/canvas.h"
#include "platform/model/controls.h"
#include "platform/model/dialogs.h"
#include "platform/model/geometry.h"

namespace {

// Answers questions about windows by handle and changes nothing in the model. Each query looks the
// handle up afresh, and one that names no window gets a neutral answer, such as 0, false, an empty
// list or a null pointer, so hosts need not check first. Texts, lists and rectangles are returned
// as copies, while canvases, menus and pictures come back as pointers to data that the caller does
// not own.
const Window* top_level_or_dialog(HWND hwnd) {
    const Window* window = find_window(hwnd);
    if (window == nullptr ||
        (window->kind != WindowKind::TopLevel && window->kind != WindowKind::Dialog)) {
        return nullptr;
    }
    return window;
}

} // namespace

WindowKind view_kind(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? WindowKind::None : window->kind;
}

int view_id(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? 0 : window->id;
}

std::string view_text(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? std::string() : window->text;
}

DWORD view_style(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? 0 : window->style;
}

HWND view_parent(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? 0 : window->parent;
}

// A copy, so a host may walk it while windows come and go; a handle in it can then be stale, and
// the other queries accept that.
std::vector<HWND> view_children(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? std::vector<HWND>() : window->children;
}

bool view_enabled(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window != nullptr && window->enabled;
}

bool view_visible(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window != nullptr && window->visible;
}

// A control stores its rectangle relative to its parent, so the stored value cannot be handed out
// as it is.
RECT view_window_rect(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? RECT{} : screen_rect(*window);
}

RECT view_client_rect(HWND hwnd) {
    const Window* window = find_window(hwnd);
    if (window == nullptr) {
        return RECT{};
    }
    // The client size is added to its origin on the screen: origin (100,120) with a 300 x 200
    // client area gives (100,120,400,320).
    const POINT origin = client_origin(*window);
    return RECT{origin.x, origin.y, static_cast<int16_t>(origin.x + client_width(*window)),
                static_cast<int16_t>(origin.y + client_height(*window))};
}

std::vector<std::string> view_entries(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? std::vector<std::string>() : window->entries;
}

// -1 also means that a list has nothing selected, so it does not tell an unknown handle from an
// empty selection.
int view_selection(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? -1 : window->selection;
}

// Every Window has the edit fields, so the kind is tested to keep their unused values from passing
// as a selection.
EditSelection view_edit_selection(HWND hwnd) {
    const Window* window = find_window(hwnd);
    if (window == nullptr || window->kind != WindowKind::Edit) {
        return {};
    }
    return EditSelection{window->edit_start, window->edit_end};
}

// 0 is the answer both for an edit control without a limit and for anything that is not an edit
// control.
int view_text_limit(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr || window->kind != WindowKind::Edit ? 0 : window->text_limit;
}

bool view_checked(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window != nullptr && window->checked;
}

// The default button is asked of the parent on each call and not stored in the button, so the
// answer follows a change there.
bool view_is_default_button(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window != nullptr && window->kind == WindowKind::Button &&
           default_button(window->parent) == hwnd;
}

HWND view_focus(HWND dialog) {
    const Window* window = find_window(dialog);
    return window == nullptr || window->kind != WindowKind::Dialog ? 0 : window->focus;
}

// The pointer leads into the Window itself and dies with it. The canvas may have a size but no
// pixels when pixels are not kept.
const Raster* view_canvas(HWND hwnd) {
    const Window* window = top_level_or_dialog(hwnd);
    return window == nullptr ? nullptr : &window->canvas;
}

const MenuTemplate* view_menu(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr ? nullptr : window->menu;
}

const Picture* view_class_icon(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr || window->class_icon == 0 ? nullptr
                                                        : icon_picture(window->class_icon);
}

const char* view_font_face(HWND dialog) {
    const Window* window = find_window(dialog);
    return window == nullptr ? nullptr : window->font_face;
}

int16_t view_font_points(HWND dialog) {
    const Window* window = find_window(dialog);
    return window == nullptr ? 0 : window->font_points;
}

const Picture* view_icon(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window == nullptr || window->icon == 0 ? nullptr : icon_picture(window->icon);
}

HWND view_main_window() {
    return main_window();
}

// Searches the running dialogs from the last entry back and skips those whose window is already
// gone: with 0x1001 and 0x1005 listed and 0x1005 removed, the answer is 0x1001. With no dialog
// left it is the main window, or 0 when there is none.
HWND view_front_window() {
    const std::vector<HWND>& dialogs = running_dialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (find_window(*it) != nullptr) {
            return *it;
        }
    }
    return main_window();
}

// Uses the same test as view_front_window and keeps the list's order, so the last handle here, if
// there is one, is that front window.
std::vector<HWND> view_dialogs() {
    std::vector<HWND> open;
    for (HWND dialog : running_dialogs()) {
        if (find_window(dialog) != nullptr) {
            open.push_back(dialog);
        }
    }
    return open;
}
