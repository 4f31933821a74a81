// SPDX-License-Identifier: GPL-3.0-or-later
// Building the message and status texts from their printf-style formats.
#include "engine/texts.h"

int show_named_message(HWND owner, const char* format, const char* name, const char* caption,
                       UINT style) {
    const std::string text = format_text(format, name);
    return MessageBox(owner, text.c_str(), caption, style);
}
