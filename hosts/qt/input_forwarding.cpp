// SPDX-License-Identifier: GPL-3.0-or-later
// The nested event loops that stand for the model's waits, and the path of every user action.
#include "hosts/qt/input_forwarding.h"

#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "hosts/qt/entry_list.h"
#include "hosts/qt/qt_hooks.h"
#include "hosts/qt/repaint_throttle.h"
#include "hosts/qt/top_level_peers.h"

namespace {

struct LoopState {
    std::vector<QEventLoop*> loops; // innermost last
    int host_call_depth = 0;
    unsigned serial = 0;
    unsigned inputs = 0;
    bool woken = false; // the current wait is over, though its loop may still be finishing
};

LoopState& state() {
    static LoopState instance;
    return instance;
}

} // namespace

HostCallScope::HostCallScope() {
    ++state().host_call_depth;
}
HostCallScope::~HostCallScope() {
    --state().host_call_depth;
}

UserTurnScope::UserTurnScope() : saved_depth_(state().host_call_depth) {
    state().host_call_depth = 0;
}
UserTurnScope::~UserTurnScope() {
    state().host_call_depth = saved_depth_;
}

void wake_model() {
    state().woken = true;
    if (!state().loops.empty()) {
        state().loops.back()->quit();
    }
}

void forward_input(std::function<void()> action) {
    if (is_busy()) {
        return; // the program is in a long operation: what the user did is dropped
    }
    if (state().host_call_depth > 0) {
        QTimer::singleShot(0, [action = std::move(action)] { forward_input(action); });
        return;
    }
    ++state().inputs;
    action();
    wake_model();
}

void forward_window_change(std::function<void()> action) {
    if (is_busy()) {
        // Kept for when the operation is over, so that the model learns the window's size.
        QTimer::singleShot(0, [action = std::move(action)] { forward_window_change(action); });
        return;
    }
    forward_input(std::move(action));
}

void announce_wait(bool message_box) {
    const unsigned serial = ++state().serial;
    state().woken = false;
    if (!qt_hooks().waiting) {
        return;
    }
    QTimer::singleShot(0, [serial, message_box] {
        if (serial == state().serial && (message_box || !state().woken) && qt_hooks().waiting) {
            qt_hooks().waiting();
        }
    });
}

void wait_for_user() {
    UserTurnScope turn;
    BusyPause pause;
    show_pending_entries();
    show_model_paints();
    QEventLoop loop;
    state().loops.push_back(&loop);
    announce_wait(false);
    loop.exec();
    state().loops.pop_back();
}

unsigned wait_serial() {
    return state().serial;
}
unsigned forwarded_inputs() {
    return state().inputs;
}
