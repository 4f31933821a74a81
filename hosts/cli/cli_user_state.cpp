#include "hosts/cli/cli_user_state.h"

#include "hosts/cli/cli_user.h"
#include "platform/input.h"
#include "platform/view.h"

UserState& user() {
    static UserState state;
    return state;
}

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
