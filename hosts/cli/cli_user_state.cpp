// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated user's moves in any dialog: finding a control, pressing a button.
#include "hosts/cli/cli_user_state.h"

#include "platform/input.h"
#include "platform/view.h"

HWND control(HWND dialog, int id) {
    for (const HWND child : view_children(dialog)) {
        if (view_id(child) == id) {
            return child;
        }
    }
    return 0;
}

void click(HWND dialog, int id) {
    const HWND button = control(dialog, id);
    if (button == 0 || !view_enabled(button)) {
        throw CliStuck{"a button of the program is missing or disabled"};
    }
    input_click(button);
}
