// SPDX-License-Identifier: GPL-3.0-or-later
// The registered window classes, by name.
#pragma once

#include <string>

#include "platform/win16.h"

struct WindowClass {
    std::string name;
    UINT style = 0;
    WndProcFn procedure = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menu_name; // empty for none
};

// The class of that name, or nullptr.
const WindowClass* find_class(const char* name);
// Forgets every class (a run of the program has ended).
void clear_classes();
