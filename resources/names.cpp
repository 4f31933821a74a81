// SPDX-License-Identifier: GPL-3.0-or-later
// Resource names, matched without regard to case.
#include "resources/names.h"

#include "platform/ascii_case.h"

// Walks both strings in step comparing upper-cased characters, so a proper prefix fails where the
// shorter string ends; a null wanted never matches, but name must be a terminated string.
bool resource_name_matches(const char* wanted, const char* name) {
    if (wanted == nullptr) {
        return false;
    }
    for (;; ++wanted, ++name) {
        const char a = ascii_upper(*wanted);
        const char b = ascii_upper(*name);
        if (a != b) {
            return false;
        }
        if (a == 0) {
            return true;
        }
    }
}
