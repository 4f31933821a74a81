// SPDX-License-Identifier: GPL-3.0-or-later
// Making controls and the state they share: check marks, radio groups, list entries.
#pragma once

#include <string>

#include "platform/model/window.h"

// The kind of control a class name makes ("button", "static", "edit", "listbox",
// "combobox", in any case), None for any other name.
WindowKind control_kind(const char* class_name);
// A control inside parent; rect is in the parent's client coordinates. An icon control
// (SS_ICON) loads the icon its text names.
Window* create_control(HWND parent, WindowKind kind, int id, const char* text, DWORD style,
                       RECT rect, HINSTANCE instance);

DWORD button_type(const Window& window);
bool is_default_button(const Window& window);
bool is_radio_button(const Window& window);
// Radio buttons and check boxes.
bool has_check_mark(const Window& window);
// The template's default push button (the first BS_DEFPUSHBUTTON), 0 when it has none.
HWND template_default_button(HWND dialog);
// The push button that Enter presses now: the push button with the focus, else the
// template's default push button; 0 when there is none.
HWND default_button(HWND dialog);
// Moves a dialog's focus to control (0: none). The default push button follows: a push button
// that gets the focus becomes the default, any other control gives the default back to the
// template's. The host is told of the buttons whose default mark changed, and of the focus
// itself when tell_host (the dialog manager moved it, not the host).
void set_dialog_focus(Window& dialog, HWND control, bool tell_host);
// The dialog of a control that can take the focus (enabled and visible), nullptr otherwise.
Window* focus_dialog_of(const Window& control);
// Selects characters [start, end) of an edit control's text (an end of -1 or beyond the text:
// up to its end), telling the host when the selection changed.
void select_edit_text(Window& edit, int start, int end);
// The dialog manager moves the focus (at the start, by Tab or a mnemonic): as
// set_dialog_focus, and an edit field that gets the focus has all of its text selected, so
// that typing replaces it.
void dialog_manager_focus(Window& dialog, HWND control);
// Sets a button's check mark, telling the host when it changed.
void set_check(Window& button, bool checked);
// An automatic radio button checks itself and clears the other automatic radio buttons of its
// group: from the nearest WS_GROUP control at or before it up to the next WS_GROUP control.
void check_in_group(Window& button);

// Entries of list boxes and combo boxes. Sorted lists keep byte order, a new entry going
// after its equals. Each gives the index, LB_ERR, or LB_ERRSPACE when the list already holds
// 32,767 entries, the most that a signed 16-bit index reaches.
int add_entry(Window& list, const std::string& text, bool sorted);
int insert_entry(Window& list, int index, const std::string& text);
// The count left, or LB_ERR.
int delete_entry(Window& list, int index);
void reset_entries(Window& list);
// Selects index; -1 or an index beyond the end selects nothing and gives LB_ERR.
int set_selection(Window& list, int index);
// The entry equal to text regardless of case, searching after start and wrapping round.
int find_entry_exact(const Window& list, int start, const char* text);
// The entries that LB_DIR adds for a DOS pattern; the index of the last, LB_ERR, or
// LB_ERRSPACE when the list filled up on the way.
int add_directory_entries(Window& list, UINT attributes, const char* pattern, bool sorted);
