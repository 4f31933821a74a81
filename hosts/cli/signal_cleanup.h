// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves nowhere, not even when a signal ends it: the directories it made (outputs
// not yet whole, the links of --name) are removed on SIGINT, SIGTERM and SIGHUP before the
// process ends by that signal, and the few moments that must not be cut in two hold the signals
// back.
#pragma once

#include <csignal>
#include <string>

// From now on SIGINT, SIGTERM and SIGHUP remove the registered directories, then end the
// process as the signal would have.
void cleanup_on_signals();
// Registers dir (its files, never what links in it point to, and dir itself) for removal on a
// signal; returns its slot, or -1 when every slot is taken.
int cleanup_register(const std::string& dir);
// The directory is gone or no longer the run's to remove.
void cleanup_forget(int slot);

// Holds the three signals back while it lives; one that came meanwhile is acted on after.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t before_;
};
