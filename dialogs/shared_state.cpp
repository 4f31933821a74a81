// SPDX-License-Identifier: GPL-3.0-or-later
// What the Convert dialog shares with the dialogs it owns, for the whole run of the program.
#include "dialogs/shared_state.h"

std::string g_target_path;
int16_t g_file_type_filter = 0;
std::string g_selected_file_name;
