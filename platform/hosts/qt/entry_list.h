// The list part of list boxes and combo boxes: a QListWidget that shows the model's entries
// and selection, and reports the user's selections and double-clicks.
#pragma once

#include <QListWidget>

#include "platform/hosts/qt/peer.h"

// Sets up list to show the entries of hwnd; multi_column lists fill their columns from top to
// bottom and scroll sideways, as a multi-column list box does.
void set_up_entry_list(QListWidget* list, Peer* peer, bool multi_column);
// Shows the model's entries (then its selection) / its selection.
void show_entries(QListWidget* list, HWND hwnd);
void show_selection(QListWidget* list, HWND hwnd);
