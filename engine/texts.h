// SPDX-License-Identifier: GPL-3.0-or-later
// Building the message and status texts from their printf-style formats.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win16.h"

// The format filled with args; never truncated, never overrun.
template <typename... Args> std::string format_text(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

// A message box owned by owner whose text is format filled with one name.
int show_named_message(HWND owner, const char* format, const char* name, const char* caption,
                       UINT style);
