// SPDX-License-Identifier: GPL-3.0-or-later
// The text every window carries: a caption, a control's label, an edit field.
#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/model/message.h"

int copy_bounded(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

void set_window_text(Window& window, const char* text) {
    // Every set is reported, even of the same text: the program did show it again.
    window.text = text == nullptr ? std::string() : std::string(text);
    host_changed(window.handle, Change::Text);
}

LRESULT window_text_message(Window& window, const Message& m) {
    switch (m.message) {
    case WM_SETTEXT:
        // Only a real text (or none, for an empty text) can come through a long parameter.
        if (m.text == nullptr && m.lparam != 0) {
            return FALSE;
        }
        set_window_text(window, m.text);
        return TRUE;
    case WM_GETTEXT: {
        const int room = std::min(static_cast<int>(m.wparam), m.size);
        return copy_bounded(window.text, m.buffer, room);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window.text.size());
    default:
        return 0;
    }
}
