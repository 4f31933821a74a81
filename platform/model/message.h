// SPDX-License-Identifier: GPL-3.0-or-later
// How a message reaches a window inside the model: one form for the three SendMessage
// overloads, so that controls see the text or buffer that came with a message.
#pragma once

#include "platform/model/window.h"
#include "platform/win16.h"

struct Message {
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    const char* text = nullptr; // string-carrying messages
    char* buffer = nullptr;     // messages that fill a buffer
    int size = 0;               // of buffer, terminator included
};

// Runs the window's reaction at once: the class procedure of a top-level window, the dialog
// procedure (then the default dialog processing) of a dialog, the behaviour of a control.
LRESULT deliver(HWND hwnd, const Message& message);

// The built-in behaviour of each kind of control.
LRESULT button_message(Window& button, const Message& message);
LRESULT static_message(Window& control, const Message& message);
LRESULT edit_message(Window& edit, const Message& message);
LRESULT list_box_message(Window& list, const Message& message);
LRESULT combo_box_message(Window& combo, const Message& message);

// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH on the window's text; the others give 0.
LRESULT window_text_message(Window& window, const Message& message);
// Sets a window's text and tells the host when it changed.
void set_window_text(Window& window, const char* text);
// Copies at most size - 1 characters and a terminator; the count copied, or 0 when there is
// no room at all.
int copy_bounded(const std::string& text, char* buffer, int size);

// WM_COMMAND from a control to its parent, with the notification code in the high word.
void notify_parent(HWND control, WORD code);
