// SPDX-License-Identifier: GPL-3.0-or-later
// Painting while the program is busy. A long operation runs synchronously inside a button's
// handler and does not come back to the event loop until it is done, so Qt's own deferred
// updates would show nothing of its progress. While the wait cursor is up, changes are
// therefore painted at once, at most about 60 times a second; what is left over is painted
// when the operation ends (the cursor goes back) or when it stops to ask the user. At those
// same moments Qt serves the window system (exposes, the window manager's messages), while
// the user's input is dropped.
#pragma once

#include <QRect>
#include <QWidget>

// Asks for a paint of rect of widget (an empty rect: all of it).
void schedule_paint(QWidget* widget, const QRect& rect = QRect());
// Paints everything asked for and not painted yet, now.
void paint_pending_now();
// The wait cursor went up (true) or back (false).
void set_busy(bool busy);
bool is_busy();

// While one lives the user has the turn inside a long operation (a message box, a nested
// dialog): what is pending is painted first, and the normal cursor is shown meanwhile.
class BusyPause {
  public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause&) = delete;
    BusyPause& operator=(const BusyPause&) = delete;

  private:
    bool was_busy_;
};
