// SPDX-License-Identifier: GPL-3.0-or-later
// The two system cursors the program uses, and the string table.
#include "platform/host.h"
#include "platform/model/cursors.h"
#include "platform/model/message.h"

namespace {

constexpr HCURSOR ARROW_CURSOR = 0x0F01;
constexpr HCURSOR WAIT_CURSOR = 0x0F02;

HCURSOR& current_cursor() {
    static HCURSOR cursor = ARROW_CURSOR;
    return cursor;
}

} // namespace

void reset_cursor() {
    current_cursor() = ARROW_CURSOR;
}

HCURSOR LoadCursor(HINSTANCE instance, int id) {
    if (instance != 0) {
        return 0; // the program has no cursor resources
    }
    switch (id) {
    case IDC_ARROW:
        return ARROW_CURSOR;
    case IDC_WAIT:
        return WAIT_CURSOR;
    default:
        return 0;
    }
}

// The host shows every cursor set, even one already shown; the result is the cursor before.
HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current_cursor();
    if (cursor == ARROW_CURSOR || cursor == WAIT_CURSOR) {
        current_cursor() = cursor;
        host_cursor(cursor == WAIT_CURSOR ? CursorShape::Wait : CursorShape::Arrow);
    }
    return previous;
}

// At most max - 1 characters and a terminator; the count copied, 0 for no such string.
int LoadString(HINSTANCE /*instance*/, UINT id, LPSTR buffer, int max) {
    const char* text = resource_string(id);
    if (buffer != nullptr && max > 0) {
        buffer[0] = '\0';
    }
    return text == nullptr ? 0 : copy_bounded(text, buffer, max);
}
