// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders dropped on the program's windows (Qt's drop events, the XDND protocol on
// X11): the main window and the Convert dialog take one local file or folder and show it in the
// Convert dialog, as `kestrova FILE` does; every other window, and a busy program, refuse it.
#pragma once

#include <QDragEnterEvent>
#include <QDropEvent>

// Accepts the drag when it carries a local file or folder and the program can show it now.
void drag_entered(QDragEnterEvent* event);
void drag_moved(QDragMoveEvent* event);
// Shows the dropped file or folder in the Convert dialog.
void dropped(QDropEvent* event);
