// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes look like the program's dialogs: plain push buttons, without the icons that
// some desktop styles put on standard buttons.
#pragma once

#include <QMessageBox>

void remove_button_icons(QMessageBox& box);
