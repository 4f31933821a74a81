// SPDX-License-Identifier: GPL-3.0-or-later
// A peer shows one model window (main window, dialog or control) as a Qt widget. It replays
// the whole model state when it is made and re-reads what changed on host_changed; it keeps
// no state of its own that the model does not have.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/host.h"
#include "platform/win16.h"

class Peer {
  public:
    explicit Peer(HWND hwnd) : hwnd_(hwnd) {}
    virtual ~Peer() = default;
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    HWND hwnd() const { return hwnd_; }
    QWidget* widget() const { return widget_; }
    // Re-reads one kind of state from the model.
    virtual void sync(Change what) = 0;
    // The program drew into area of this window's canvas (main window and dialogs).
    virtual void drawn(const QRect& /*area*/) {}

  protected:
    void set_widget(QWidget* widget) { widget_ = widget; }

  private:
    HWND hwnd_;
    QPointer<QWidget> widget_;
};

// The peer of a model window, nullptr when there is none (or it is gone).
Peer* find_peer(HWND hwnd);
void add_peer(std::unique_ptr<Peer> peer);
// Forgets a peer and the peers of its children; the widget is silenced and hidden at once and
// deleted when the event loop comes back, since the call may come from inside one of its own
// event handlers.
void drop_peer(HWND hwnd);
// True while peer is the live peer of its window: guards slots that outlive a window.
bool peer_alive(const Peer* peer);
