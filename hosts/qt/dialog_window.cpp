// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level widget of a dialog: its canvas painted, its close box handed to the dialog, its
// moves told to the model, and what is dropped on it (the Convert dialog's) shown there.
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "hosts/qt/canvas_image.h"
#include "hosts/qt/dialog_peer.h"
#include "hosts/qt/file_drops.h"
#include "hosts/qt/input_forwarding.h"
#include "platform/input.h"
#include "platform/view.h"
#include "resources/ids.h"

DialogWindow::DialogWindow(HWND hwnd, QWidget* owner) : QWidget(owner), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(view_id(hwnd) == DLG_CONVERT);
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    drag_entered(event);
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    drag_moved(event);
}

void DialogWindow::dropEvent(QDropEvent* event) {
    dropped(event);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paint_canvas(painter, hwnd_, event->rect());
}

// The close box (or the window manager's close) is WM_CLOSE; the dialog decides.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    const HWND hwnd = hwnd_;
    forward_input([hwnd] {
        if (view_kind(hwnd) == WindowKind::Dialog && view_enabled(hwnd)) {
            input_close(hwnd);
        }
    });
}

void DialogWindow::moveEvent(QMoveEvent* /*event*/) {
    if (applying_model) {
        return;
    }
    const HWND hwnd = hwnd_;
    const QPoint at = geometry().topLeft();
    forward_window_change([hwnd, at] {
        const RECT r = view_window_rect(hwnd);
        if (view_kind(hwnd) == WindowKind::Dialog && (r.left != at.x() || r.top != at.y())) {
            input_move(hwnd, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()));
        }
    });
}

// A modal dialog cannot be minimised: it asks no window manager for it, but some offer it
// anyway, and some then hide its owner with it, leaving nothing to click on. The dialog and
// the windows under it come back at once.
void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) {
        return;
    }
    QTimer::singleShot(0, this, [this] {
        for (QWidget* window = this; window != nullptr;
             window = window->parentWidget() == nullptr ? nullptr
                                                        : window->parentWidget()->window()) {
            if (window->isMinimized()) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            }
            window->show();
        }
        raise();
        activateWindow();
    });
}
