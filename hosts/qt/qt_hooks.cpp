// SPDX-License-Identifier: GPL-3.0-or-later
// What tests and tools may watch or reach in the Qt host. The desktop program sets none.
#include "hosts/qt/qt_hooks.h"

#include "hosts/qt/peer.h"

QtHooks& qt_hooks() {
    static QtHooks hooks;
    return hooks;
}

QWidget* qt_widget(HWND hwnd) {
    const Peer* peer = find_peer(hwnd);
    return peer == nullptr ? nullptr : peer->widget();
}
