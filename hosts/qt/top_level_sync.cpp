// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosts/qt/top_level_sync.h"

#include "hosts/qt/text_codec.h"
#include "platform/view.h"

// Copies a model window's caption or rectangle onto its Qt widget and tells the caller whether the
// change was dealt with.
bool sync_top_level(QWidget* window, HWND hwnd, Change what, Sizing sizing,
                    std::initializer_list<bool*> applying) {
    switch (what) {
    case Change::Text:
        window->setWindowTitle(qt_text(view_text(hwnd)));
        return true;
    case Change::Geometry: {
        const RECT r = view_window_rect(hwnd);
        for (bool* flag : applying) {
            *flag = true;
        }
        window->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // On a widget that is already fixed, setGeometry() is held to the old size; this call
        // brings the new one, and must do so while the flags are still up.
        if (sizing == Sizing::Fixed) {
            window->setFixedSize(r.right - r.left, r.bottom - r.top);
        }
        for (bool* flag : applying) {
            *flag = false;
        }
        return true;
    }
    default:
        return false;
    }
}
