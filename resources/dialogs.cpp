// SPDX-License-Identifier: GPL-3.0-or-later
// Looks a dialog template up by its number.
#include "resources/templates.h"

const DialogTemplate* resource_dialog(uint16_t id) {
    static const DialogTemplate* const all[] = {
        &about_dialog,       &convert_dialog,       &multi_gd_dialog,      &set_path_dialog,
        &gold_finger_dialog, &target_format_dialog, &source_format_dialog,
    };
    for (const DialogTemplate* dialog : all) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}
