// SPDX-License-Identifier: GPL-3.0-or-later
// What the user does, as a host reports it. One entry point per kind of event, whichever host
// produced it; each runs the program's reaction at once, as the real dialog manager would.
#pragma once

#include "platform/win16.h"

enum class Key { Enter, Escape, Tab, BackTab };

// A menu item of a top-level window was picked: WM_COMMAND with the item's id is posted.
void input_menu(HWND window, UINT id);
// A button was pressed: an automatic radio button checks itself and clears its group, then the
// parent gets WM_COMMAND (id, BN_CLICKED).
void input_click(HWND button);
// An entry of a list box (or of a combo box's list) was selected, -1 for none: LBN_SELCHANGE
// (CBN_SELCHANGE; a simple combo box also copies the entry into its edit field).
void input_select(HWND list, int index);
// The selected entry of a list box was double-clicked: LBN_DBLCLK.
void input_double_click(HWND list);
// The text of an edit control or of a combo box's edit field became text: EN_CHANGE
// (CBN_EDITCHANGE). An edit control with a limit (EM_LIMITTEXT) keeps only that many
// characters and beeps for the rest; a text that ends as it was is no change.
void input_type(HWND control, const char* text);
// Enter gives the default push button's command (IDOK without one), Escape gives IDCANCEL;
// Tab and Shift+Tab (BackTab) move the focus to the next and the previous tab stop.
void input_key(HWND dialog, Key key);
// The focus moved to control (Tab, a click): a push button that gets it becomes the default
// push button; any other control gives the default back to the template's.
void input_focus(HWND control);
// Alt+letter in a dialog: the next control (in tab order, after the focus) whose text marks
// letter with '&' acts: a button that alone has the letter is pressed as by a click, one that
// shares it with other controls only takes the focus; a static text or group box moves the
// focus to the control after it. False when no control has the letter: nothing happens.
bool input_mnemonic(HWND dialog, char letter);
// The close box: WM_CLOSE.
void input_close(HWND window);
// The client area of a top-level window became width x height: WM_SIZE, then a repaint as the
// class styles ask.
void input_resize(HWND window, int16_t width, int16_t height);
// The host moved a top-level window to screen position (x, y).
void input_move(HWND window, int16_t x, int16_t y);
