// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes as the desktop shows them: a QMessageBox whose text breaks only
// at spaces, the box first widening up to what the screen holds, so that a file name or a path
// is never cut in two; the program's icon on its window.
#pragma once

#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>

class ProgramMessageBox : public QMessageBox {
  public:
    ProgramMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                      QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

// text with each line wider than width broken at its spaces; a word wider than width stays
// whole on a line of its own.
QString break_at_spaces(const QString& text, const QFontMetrics& metrics, int width);
// The program's icon (the class icon "KSTRV"), null when it cannot be read.
QIcon program_icon();
