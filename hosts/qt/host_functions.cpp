// SPDX-License-Identifier: GPL-3.0-or-later
// platform/host.h for the desktop: peers follow the model's windows, drawings are painted,
// and the model's waits are nested Qt event loops.
#include "platform/host.h"

#include <QApplication>

#include "hosts/qt/control_peers.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/open_in_convert.h"
#include "hosts/qt/peer.h"
#include "hosts/qt/qt_hooks.h"
#include "hosts/qt/repaint_throttle.h"
#include "hosts/qt/top_level_peers.h"
#include "platform/host_services.h"
#include "platform/view.h"

namespace {

void create_peer(HWND hwnd) {
    switch (view_kind(hwnd)) {
    case WindowKind::TopLevel:
        add_peer(make_main_window_peer(hwnd));
        break;
    case WindowKind::Dialog:
        add_peer(make_dialog_peer(hwnd));
        break;
    case WindowKind::None:
        break;
    default: {
        // A control made by CreateWindow inside a window that already shows.
        const Peer* parent = find_peer(view_parent(hwnd));
        if (parent != nullptr && parent->widget() != nullptr) {
            std::unique_ptr<Peer> control =
                make_control_peer(hwnd, parent->widget(), parent->widget()->font());
            if (control) {
                add_peer(std::move(control));
            }
        }
        break;
    }
    }
}

QRect area_of(const DrawOp& op) {
    if (op.kind == DrawOp::Blt) {
        return QRect(op.left, op.top, op.right, op.bottom); // x, y, width, height
    }
    return QRect(QPoint(op.left, op.top), QPoint(op.right - 1, op.bottom - 1));
}

} // namespace

void host_changed(HWND hwnd, Change what) {
    HostCallScope in_host_call;
    if (what == Change::Created) {
        create_peer(hwnd);
        return;
    }
    if (what == Change::Destroyed) {
        drop_peer(hwnd);
        return;
    }
    if (Peer* peer = find_peer(hwnd)) {
        peer->sync(what);
    }
}

void host_dialog_opened(HWND /*dialog*/) {}

void host_beep() {
    QApplication::beep();
    if (qt_hooks().beeped) {
        qt_hooks().beeped();
    }
}

void host_dialog_ended(HWND dialog, int result) {
    HostCallScope in_host_call;
    if (qt_hooks().dialog_ended) {
        qt_hooks().dialog_ended(dialog, result);
    }
}

void host_drawn(HWND window, const DrawOp& op) {
    HostCallScope in_host_call;
    if (Peer* peer = find_peer(window)) {
        // A rectangle's outline may reach one pixel beyond it: paint a little more.
        peer->drawn(area_of(op).adjusted(-1, -1, 1, 1));
    }
    if (qt_hooks().drawn) {
        qt_hooks().drawn(window, op);
    }
}

void host_cursor(CursorShape shape) {
    HostCallScope in_host_call;
    set_busy(shape == CursorShape::Wait);
}

void host_wait_for_input() {
    if (run_open_request()) {
        return; // a file to show: the program reacts to that first
    }
    // While the user takes their time, no file stays open for the program's next look.
    dos_files_release();
    wait_for_user();
}
