// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window and the dialogs show alike from the model: the caption and the window
// rectangle. Each peer keeps only what is its own (a dialog's showing with its focus, the main
// window's menu and client area).
#pragma once

#include <QWidget>
#include <initializer_list>

#include "platform/host.h"

enum class Sizing { Free, Fixed };

// Re-reads the caption (Change::Text) or the window rectangle (Change::Geometry) of top-level
// window hwnd onto window; a Fixed window cannot be resized. While the rectangle is applied,
// each flag of applying is true, so that the widgets' move and resize handlers do not report
// the model's own change back. False for any other change, which the peer handles itself.
bool sync_top_level(QWidget* window, HWND hwnd, Change what, Sizing sizing,
                    std::initializer_list<bool*> applying);
