// SPDX-License-Identifier: GPL-3.0-or-later
// Controls made from a dialog template, or by CreateWindow with a control class name.
#include <string>

#include "platform/ascii_case.h"
#include "platform/model/controls.h"

// Maps a class name to a kind of control, and adds a window of such a kind under its parent.
// control_kind lowers the name first, so case does not matter, and answers None for a null or
// unknown name. create_control refuses None, so a caller can pass that result straight on and test
// only the returned pointer.
WindowKind control_kind(const char* class_name) {
    if (class_name == nullptr) {
        return WindowKind::None;
    }
    const std::string name = ascii_lowered(class_name);
    if (name == "button") {
        return WindowKind::Button;
    }
    if (name == "static") {
        return WindowKind::Static;
    }
    if (name == "edit") {
        return WindowKind::Edit;
    }
    if (name == "listbox") {
        return WindowKind::ListBox;
    }
    if (name == "combobox") {
        return WindowKind::ComboBox;
    }
    return WindowKind::None;
}

Window* create_control(HWND parent, WindowKind kind, int id, const char* text, DWORD style,
                       RECT rect, HINSTANCE instance) {
    Window* owner = find_window(parent);
    if (owner == nullptr || kind == WindowKind::None) {
        return nullptr;
    }
    // owner is used again below, so adding a window must not move the existing ones in memory.
    Window* control = add_window(kind);
    if (control == nullptr) {
        return nullptr;
    }
    control->id = id;
    control->text = text == nullptr ? "" : text;
    control->style = style | WS_CHILD;
    control->parent = parent;
    control->rect = rect;
    control->enabled = (style & WS_DISABLED) == 0;
    control->visible = (style & WS_VISIBLE) != 0;
    if (kind == WindowKind::Static && (style & SS_TYPEMASK) == SS_ICON) {
        control->icon = LoadIcon(instance, control->text.c_str());
    }
    // Children stay in order of creation, and radio groups, the first tab stop and GetDlgItem
    // depend on that order.
    owner->children.push_back(control->handle);
    return control;
}
