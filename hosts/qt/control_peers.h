// SPDX-License-Identifier: GPL-3.0-or-later
// Peers of the controls of a dialog, one kind a file. Each is a real Qt widget that shows the
// model's state and turns the user's actions into the calls of platform/input.h.
#pragma once

#include <QFont>
#include <QRect>
#include <memory>

#include "hosts/qt/peer.h"

// The peer of control hwnd, its widget a child of dialog drawn in font.
std::unique_ptr<Peer> make_control_peer(HWND hwnd, QWidget* dialog, const QFont& font);

std::unique_ptr<Peer> make_button_peer(HWND hwnd, QWidget* dialog, const QFont& font);
std::unique_ptr<Peer> make_static_peer(HWND hwnd, QWidget* dialog, const QFont& font);
std::unique_ptr<Peer> make_edit_peer(HWND hwnd, QWidget* dialog, const QFont& font);
std::unique_ptr<Peer> make_list_box_peer(HWND hwnd, QWidget* dialog, const QFont& font);
std::unique_ptr<Peer> make_combo_box_peer(HWND hwnd, QWidget* dialog, const QFont& font);

// The control's rectangle in its dialog's client area.
QRect control_rect(HWND hwnd);
// What every control peer does for geometry, enabled and visible state.
void sync_common(HWND hwnd, QWidget* widget, Change what);
// Tab stops take the focus by Tab and by click, other controls by click only.
void set_focus_policy(HWND hwnd, QWidget* widget);
