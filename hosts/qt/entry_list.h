// SPDX-License-Identifier: GPL-3.0-or-later
// The list part of list boxes and combo boxes: a QListView over the model's entries that
// shows its selection and reports the user's selections and double-clicks.
#pragma once

#include <QListView>

#include "hosts/qt/peer.h"

// A list view whose rows are the entries of model window hwnd.
QListView* make_entry_list(QWidget* parent, HWND hwnd);
// Sets up list to report to peer; multi_column lists fill their columns from top to bottom
// and scroll sideways, as a multi-column list box does.
void set_up_entry_list(QListView* list, Peer* peer, bool multi_column);
// The model's entries changed: the list is rebuilt once, with the model's selection, the next
// time the host shows changes (the program waits, asks, or paints during an operation), so
// that a fill of many LB_RESETCONTENT, LB_DIR and LB_ADDSTRING calls costs one rebuild. An
// entry that is an 8.3 alias has the host's long name as its tooltip.
void show_entries(QListView* list, HWND hwnd);
// Rebuilds the lists whose entries changed.
void show_pending_entries();
// Shows the model's selection (at once, unless a rebuild is due).
void show_selection(QListView* list, HWND hwnd);
// The caret entry, where the focus rectangle is drawn while the list has the focus: the
// selected row, else the first; -1 for an empty list.
int caret_row(const QListView* list);
// The row of the entry with exactly this text, -1 for none (tests and tools).
int entry_row(const QListView* list, const QString& text);
