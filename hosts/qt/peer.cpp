// SPDX-License-Identifier: GPL-3.0-or-later
// The table of peers by window handle.
#include "hosts/qt/peer.h"

#include <map>

#include "platform/view.h"

namespace {

// Owns the peers in one table keyed by window handle, which adding, finding and dropping share;
// dropping a window takes its children's peers along.
std::map<HWND, std::unique_ptr<Peer>>& peers() {
    static std::map<HWND, std::unique_ptr<Peer>> table;
    return table;
}

void silence(QWidget* widget) {
    widget->blockSignals(true);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->blockSignals(true);
    }
}

} // namespace

Peer* find_peer(HWND hwnd) {
    auto found = peers().find(hwnd);
    return found == peers().end() ? nullptr : found->second.get();
}

void add_peer(std::unique_ptr<Peer> peer) {
    const HWND hwnd = peer->hwnd();
    // An earlier peer of this handle goes first, widget included; overwriting the entry would
    // destroy the Peer but leave its widget.
    drop_peer(hwnd);
    peers()[hwnd] = std::move(peer);
}

void drop_peer(HWND hwnd) {
    auto found = peers().find(hwnd);
    if (found == peers().end()) {
        return;
    }
    // Out of the table before any teardown, so find_peer already returns null for hwnd while the
    // children go.
    std::unique_ptr<Peer> peer = std::move(found->second);
    peers().erase(found);
    for (HWND child : view_children(hwnd)) {
        drop_peer(child);
    }
    QWidget* widget = peer->widget();
    if (widget != nullptr) {
        silence(widget);
        widget->hide();
        widget->deleteLater();
    }
}

bool peer_alive(const Peer* peer) {
    return peer != nullptr && find_peer(peer->hwnd()) == peer;
}
