// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog from its template: positions and sizes in dialog units, converted with the base
// units of the dialog's font (x * bx / 4, y * by / 8). The client area has the template's
// size; the modal frame and the caption lie around it.
#include "platform/host.h"
#include "platform/model/controls.h"
#include "platform/model/dialogs.h"
#include "platform/model/geometry.h"
#include "platform/model/paint.h"

namespace {

struct Units {
    int x;
    int y;
};

int16_t horizontal(int value, const Units& units) {
    return static_cast<int16_t>(value * units.x / 4);
}
int16_t vertical(int value, const Units& units) {
    return static_cast<int16_t>(value * units.y / 8);
}

RECT control_rect(const ControlTemplate& control, const Units& units) {
    const int16_t left = horizontal(control.x, units);
    const int16_t top = vertical(control.y, units);
    return RECT{left, top, static_cast<int16_t>(left + horizontal(control.cx, units)),
                static_cast<int16_t>(top + vertical(control.cy, units))};
}

} // namespace

HWND build_dialog(const DialogTemplate& dialog, HWND owner, DlgProcFn procedure,
                  HINSTANCE instance) {
    const char* face = dialog.font_face == nullptr ? "" : dialog.font_face;
    const DialogBaseUnits base = host_dialog_base_units(face, dialog.font_points);
    const Units units{base.x, base.y};

    Window* window = add_window(WindowKind::Dialog);
    if (window == nullptr) {
        return 0;
    }
    const HWND hwnd = window->handle;
    window->id = dialog.id;
    window->text = dialog.caption == nullptr ? "" : dialog.caption;
    window->style = dialog.style;
    window->dialog_procedure = procedure;
    window->font_face = dialog.font_face;
    window->font_points = dialog.font_points;
    window->enabled = (dialog.style & WS_DISABLED) == 0;
    window->visible = false; // shown once WM_INITDIALOG has run
    window->insets = dialog_insets(dialog.style);

    POINT origin{0, 0};
    if (const Window* parent = find_window(owner)) {
        window->parent = owner;
        origin = client_origin(*parent);
    }
    window->rect.left = static_cast<int16_t>(origin.x + horizontal(dialog.x, units));
    window->rect.top = static_cast<int16_t>(origin.y + vertical(dialog.y, units));
    set_client_size(*window, horizontal(dialog.cx, units), vertical(dialog.cy, units));

    for (const ControlTemplate& control : dialog.controls) {
        WindowKind kind = control_kind(control.class_name);
        if (kind == WindowKind::None) {
            kind = WindowKind::Static; // an unknown class shows as a plain text
        }
        create_control(hwnd, kind, control.id, control.text, control.style | WS_VISIBLE,
                       control_rect(control, units), instance);
    }
    return hwnd;
}
