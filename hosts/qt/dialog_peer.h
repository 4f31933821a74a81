// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of a dialog: a window that paints the dialog's canvas beneath its controls and
// takes the keys that the dialog manager handles. The Convert dialog takes dropped files.
#pragma once

#include <QWidget>

#include "platform/win16.h"

class DialogWindow : public QWidget {
  public:
    DialogWindow(HWND hwnd, QWidget* owner);
    HWND hwnd() const { return hwnd_; }
    bool applying_model = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    HWND hwnd_;
};

// Installs, once, the filter that gives Enter, Escape and the arrow keys of every dialog to
// the dialog manager.
void install_dialog_keys();
