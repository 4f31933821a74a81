// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop fonts that stand for the templates' fonts, and the dialog base units they give:
// "Helv" is the desktop's sans-serif, "Terminal" its fixed-pitch font, at the template's
// point size.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

#include "platform/host.h"

struct DialogFont {
    QFont font;
    DialogBaseUnits units;
};

// Cached per face and size; a font that is missing falls back with a warning on stderr.
const DialogFont& dialog_font(const char* face, int16_t points);

// Base units as the dialog units define them: the average width of the 52 letters, rounded,
// and the height of a line.
DialogBaseUnits measure_base_units(const QFont& font);

// A text and the room a control gives it; wrap: the control breaks lines at words.
struct TextRoom {
    QString text;
    QSize room;
    bool wrap = false;
};
bool text_fits(const QFont& font, const TextRoom& room);
// The font to draw a dialog's texts in: base, or a smaller size of it where some text would
// not fit its control otherwise (never below three quarters of base).
QFont fitted_font(const QFont& base, const std::vector<TextRoom>& rooms);
