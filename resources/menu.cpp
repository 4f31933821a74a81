// SPDX-License-Identifier: GPL-3.0-or-later
// Menu "KSTRV", the main window's class menu.
#include "platform/resource.h"
#include "resources/ids.h"
#include "resources/names.h"

namespace {

// Builds the menu from the inside out, items into popups and popups into one constant menu, which
// resource_menu finds by name.
const MenuItemTemplate file_items[] = {
    {"&Convert", CMD_CONVERT},
    {nullptr, 0},
    {"E&xit", CMD_EXIT},
};

const MenuItemTemplate help_items[] = {
    {"&About", CMD_ABOUT},
};

const MenuPopupTemplate main_popups[] = {
    {"&File", file_items},
    {"&Help", help_items},
};

const MenuTemplate main_menu = {"KSTRV", main_popups};

} // namespace

// The result points to static data, so callers must not free it.
const MenuTemplate* resource_menu(const char* name) {
    return resource_name_matches(name, main_menu.name) ? &main_menu : nullptr;
}
