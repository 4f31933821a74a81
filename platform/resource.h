// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of the program's resources (dialog templates, menus, strings, pictures). The data
// lives in resources/; the platform looks it up by id or name.
#pragma once

#include <cstdint>
#include <span>

struct ControlTemplate {
    int16_t id;
    const char* class_name; // "button", "static", "edit", "listbox", "combobox"
    const char* text;       // for an icon control, the icon's name
    uint32_t style;         // WS_CHILD | WS_VISIBLE are implied
    int16_t x, y, cx, cy;   // dialog units
};

struct DialogTemplate {
    uint16_t id;
    uint32_t style;
    int16_t x, y, cx, cy; // dialog units, relative to the owner's client area
    const char* caption;
    const char* font_face;
    int16_t font_points;
    std::span<const ControlTemplate> controls; // template order, which is the tab order
};

struct MenuItemTemplate {
    const char* text; // nullptr for a separator
    uint16_t id;
};

struct MenuPopupTemplate {
    const char* text;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    const char* name;
    std::span<const MenuPopupTemplate> popups;
};

// nullptr / empty when there is no such resource.
const DialogTemplate* resource_dialog(uint16_t id);
const MenuTemplate* resource_menu(const char* name);
const char* resource_string(uint16_t id);
// The bytes of a 16-colour BMP file.
std::span<const uint8_t> resource_bitmap(const char* name);
// The bytes of an ICO file (one 32 x 32, 16-colour image with its mask).
std::span<const uint8_t> resource_icon(const char* name);
