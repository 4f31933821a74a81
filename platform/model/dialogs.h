// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs built from templates.
#pragma once

#include <vector>

#include "platform/resource.h"
#include "platform/win16.h"

// Builds a dialog and its controls from a template, hidden, positioned over the owner's
// client area; 0 when it cannot be made.
HWND build_dialog(const DialogTemplate& dialog, HWND owner, DlgProcFn procedure,
                  HINSTANCE instance);
// DialogBox with a template given directly instead of by id.
int dialog_box_indirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                        DlgProcFn procedure);
// The dialogs whose modal loops are running, outermost first.
const std::vector<HWND>& running_dialogs();
void clear_running_dialogs();
