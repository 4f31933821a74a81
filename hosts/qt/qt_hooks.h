// SPDX-License-Identifier: GPL-3.0-or-later
// What tests and tools may watch or reach in the Qt host. The desktop program sets none.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/host.h"
#include "platform/win16.h"

struct QtHooks {
    // The program waits for the user: in a modal loop, or with a message box on screen.
    // Called from the event loop, once the window or the box is showing.
    std::function<void()> waiting;
    // A dialog ended with this result (before its window goes).
    std::function<void(HWND dialog, int result)> dialog_ended;
    // Something was drawn into a window's canvas (after the host asked for its paint).
    std::function<void(HWND window, const DrawOp& op)> drawn;
    // The program beeped (MessageBeep), besides the beep itself.
    std::function<void()> beeped;
};

QtHooks& qt_hooks();

// The widget that shows a model window, nullptr when none does.
QWidget* qt_widget(HWND hwnd);
