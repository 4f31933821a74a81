// Direct painting during long operations, and the wait cursor that marks them.
#include "platform/hosts/qt/repaint_throttle.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegion>
#include <vector>

namespace {

// About 60 paints a second.
constexpr qint64 PAINT_INTERVAL_MS = 16;

struct Pending {
    // Null once the widget is destroyed; paint_pending_now then skips the entry.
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
    // Qt stacks override cursors, so each one set needs exactly one restore. This test keeps
    // repeated calls from upsetting the balance.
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
            // Merged by widget, so many small drawings end in one repaint.
            p.region += region;
            return;
        }
    }
    painting().pending.push_back(Pending{widget, region});
}

} // namespace

void paint_pending_now() {
    std::vector<Pending> pending;
    // repaint() runs paintEvent at once, which may schedule more painting; that goes into the
    // emptied list, not the one being walked.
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
        // update() waits for the event loop, which is enough when idle; only a busy program needs
        // the direct repaint below.
        widget->update(rect);
    }
    Painting& p = painting();
    if (!p.busy) {
        return;
    }
    add_pending(widget, rect);
    // After a paint at 0 ms, requests at 5 and 10 ms are held back and one at 16 ms paints all
    // three.
    if (!p.since_last.isValid() || p.since_last.elapsed() >= PAINT_INTERVAL_MS) {
        paint_pending_now();
    }
}

void set_busy(bool busy) {
    Painting& p = painting();
    if (busy) {
        p.since_last.invalidate();
    } else {
        // Shows what the interval still held back.
        paint_pending_now();
    }
    p.busy = busy;
    show_wait_cursor(busy);
}

bool is_busy() {
    return painting().busy;
}

// A pause inside another finds busy already false and does nothing, so only the outer one restores
// it.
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
