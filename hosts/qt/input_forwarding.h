// SPDX-License-Identifier: GPL-3.0-or-later
// How the user's actions reach the model, and how the model waits for them. Actions go through
// platform/input.h at once when Qt delivers them; one that arrives while the model is telling
// the host about a change (a resize during a show, say) is queued for the event loop instead,
// so the model is never re-entered from inside its own call.
#pragma once

#include <functional>

// Runs action (a call of platform/input.h) and wakes the model's modal loop. While the
// program is busy with a long operation the action is dropped, as the user's input is.
void forward_input(std::function<void()> action);
// The same for what the window manager did to a window (a resize, a move): while the program
// is busy it is kept until the operation is over, so that the model's geometry follows.
void forward_window_change(std::function<void()> action);
// Wakes the model's modal loop without an action, so that it looks at its queue again.
void wake_model();
// Runs a nested event loop until an action has been forwarded or the model is woken.
void wait_for_user();

// While one lives, the model is inside a host call: actions are queued.
class HostCallScope {
  public:
    HostCallScope();
    ~HostCallScope();
    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;
};
// While one lives, a nested event loop runs on behalf of the model (a wait or a message box):
// actions go straight through again.
class UserTurnScope {
  public:
    UserTurnScope();
    ~UserTurnScope();
    UserTurnScope(const UserTurnScope&) = delete;
    UserTurnScope& operator=(const UserTurnScope&) = delete;

  private:
    int saved_depth_;
};

// Counters for tests and tools: each wait (or message box) gets a new serial; every
// forwarded action counts.
unsigned wait_serial();
unsigned forwarded_inputs();
// Starts a new wait serial and tells the waiting hook (see qt_hooks.h) from the event loop,
// unless the wait is over by then (a message box's wait lasts as long as the box).
void announce_wait(bool message_box);
