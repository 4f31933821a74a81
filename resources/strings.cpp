// SPDX-License-Identifier: GPL-3.0-or-later
// The string table.
#include "platform/resource.h"
#include "resources/ids.h"

// Gives the text for a string id as a literal that callers must not free, or null for other ids.
const char* resource_string(uint16_t id) {
    switch (id) {
    case STR_REGISTER_FAILED:
        return "Error registering window class";
    case STR_CREATE_FAILED:
        return "Window creation failed!";
    default:
        return nullptr;
    }
}
