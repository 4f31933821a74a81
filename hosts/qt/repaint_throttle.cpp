// SPDX-License-Identifier: GPL-3.0-or-later
// Direct painting during long operations, and the wait cursor that marks them.
#include "hosts/qt/repaint_throttle.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <vector>

#include "hosts/qt/entry_list.h"

namespace {

// While an operation runs, what the user does with the mouse and the keyboard (and the close
// box) is dropped: the program is busy and would only see it after the operation, when it no
// longer means what the user meant.
class DiscardInput : public QObject {
  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

DiscardInput* discard_input() {
    static DiscardInput* filter = new DiscardInput;
    return filter;
}

// Lets Qt do what it must while the program is busy: exposes and repaints (from the model's
// canvases), the window manager's messages (its ping), the cursor. Input is dropped meanwhile.
void serve_window_system() {
    qApp->installEventFilter(discard_input());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(discard_input());
}

// About 60 paints a second.
constexpr qint64 PAINT_INTERVAL_MS = 16;

struct Pending {
    QPointer<QWidget> widget;
    QRegion region;
};

struct Painting {
    bool busy = false;
    bool cursor_shown = false;
    QElapsedTimer since_last; // invalid: the next paint may come at once
    std::vector<Pending> pending;
};

Painting& painting() {
    static Painting instance;
    return instance;
}

void show_wait_cursor(bool shown) {
    Painting& p = painting();
    if (shown == p.cursor_shown) {
        return;
    }
    p.cursor_shown = shown;
    if (shown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void add_pending(QWidget* widget, const QRect& rect) {
    const QRegion region = rect.isEmpty() ? QRegion(widget->rect()) : QRegion(rect);
    for (Pending& p : painting().pending) {
        if (p.widget == widget) {
            p.region += region;
            return;
        }
    }
    painting().pending.push_back(Pending{widget, region});
}

} // namespace

void paint_pending_now() {
    show_pending_entries();
    std::vector<Pending> pending;
    pending.swap(painting().pending);
    for (const Pending& p : pending) {
        if (p.widget != nullptr && p.widget->isVisible()) {
            p.widget->repaint(p.region);
        }
    }
    painting().since_last.start();
}

void schedule_paint(QWidget* widget, const QRect& rect) {
    if (widget == nullptr) {
        return;
    }
    if (rect.isEmpty()) {
        widget->update();
    } else {
        widget->update(rect);
    }
    Painting& p = painting();
    if (!p.busy) {
        return;
    }
    add_pending(widget, rect);
    if (!p.since_last.isValid() || p.since_last.elapsed() >= PAINT_INTERVAL_MS) {
        paint_pending_now();
        serve_window_system();
    }
}

void set_busy(bool busy) {
    Painting& p = painting();
    if (busy) {
        p.since_last.invalidate();
    } else {
        paint_pending_now();
    }
    p.busy = busy;
    show_wait_cursor(busy);
}

bool is_busy() {
    return painting().busy;
}

BusyPause::BusyPause() : was_busy_(painting().busy) {
    if (was_busy_) {
        paint_pending_now();
        painting().busy = false;
        show_wait_cursor(false);
    }
}

BusyPause::~BusyPause() {
    if (was_busy_) {
        painting().busy = true;
        painting().since_last.invalidate();
        show_wait_cursor(true);
    }
}
