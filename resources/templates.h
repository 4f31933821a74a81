// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates, one definition a file, gathered here for the lookup by id.
#pragma once

#include "platform/resource.h"
#include "platform/win16.h"

// The frame every dialog of the program has; the About box adds a system menu.
inline constexpr uint32_t DIALOG_FRAME = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;

extern const DialogTemplate about_dialog;
extern const DialogTemplate convert_dialog;
extern const DialogTemplate multi_gd_dialog;
extern const DialogTemplate set_path_dialog;
extern const DialogTemplate gold_finger_dialog;
extern const DialogTemplate target_format_dialog;
extern const DialogTemplate source_format_dialog;
