// SPDX-License-Identifier: GPL-3.0-or-later
// Peers of the windows with a canvas: the program's main window and its dialogs.
#pragma once

#include <memory>

#include "hosts/qt/peer.h"

std::unique_ptr<Peer> make_main_window_peer(HWND hwnd);
// Builds the dialog widget and the peers of all its controls.
std::unique_ptr<Peer> make_dialog_peer(HWND hwnd);

// The height of a menu bar with the program's menu, for the window metrics.
int menu_bar_height();

// Shows, from the canvases, what Qt asked to be painted and the program has painted since as
// WM_PAINT (its erase included); called when the program waits for the user again.
void show_model_paints();
