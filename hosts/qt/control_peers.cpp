// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of peer by kind of control, and what all control peers share.
#include "hosts/qt/control_peers.h"

#include "platform/view.h"

std::unique_ptr<Peer> make_control_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    switch (view_kind(hwnd)) {
    case WindowKind::Button:
        return make_button_peer(hwnd, dialog, font);
    case WindowKind::Edit:
        return make_edit_peer(hwnd, dialog, font);
    case WindowKind::ListBox:
        return make_list_box_peer(hwnd, dialog, font);
    case WindowKind::ComboBox:
        return make_combo_box_peer(hwnd, dialog, font);
    case WindowKind::Static:
        return make_static_peer(hwnd, dialog, font);
    // Other kinds have no peer; DialogPeer tests for null and leaves such a control out.
    default:
        return nullptr;
    }
}

// Both rectangles must count from the same origin for the subtraction to hold: a control at 130,
// 250 in a client area at 100, 200 lands at 30, 50. The size is unaffected by the shift.
QRect control_rect(HWND hwnd) {
    const RECT r = view_window_rect(hwnd);
    const RECT client = view_client_rect(view_parent(hwnd));
    return QRect(r.left - client.left, r.top - client.top, r.right - r.left, r.bottom - r.top);
}

// Changes not listed, such as Text, Entries and Selection, are ignored, so a peer that shows them
// has to handle them before it falls back on this function.
void sync_common(HWND hwnd, QWidget* widget, Change what) {
    switch (what) {
    case Change::Geometry:
        widget->setGeometry(control_rect(hwnd));
        break;
    case Change::Enabled:
        widget->setEnabled(view_enabled(hwnd));
        break;
    case Change::Visible:
        widget->setVisible(view_visible(hwnd));
        break;
    case Change::Focus:
        widget->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void set_focus_policy(HWND hwnd, QWidget* widget) {
    widget->setFocusPolicy((view_style(hwnd) & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}
