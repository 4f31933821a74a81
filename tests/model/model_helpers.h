// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the model tests share: a log of what the procedures saw, and a way to find a
// control's handle in the front dialog.
#pragma once

#include <string>
#include <vector>

#include "hosts/script/script_host.h"
#include "platform/model/dialogs.h"
#include "platform/resource.h"
#include "platform/view.h"
#include "platform/win16.h"

// What the test procedures record, in order.
inline std::vector<std::string>& event_log() {
    static std::vector<std::string> log;
    return log;
}

inline void record(const std::string& event) {
    event_log().push_back(event);
}

// A dialog template of the tests' own, with the given controls.
template <std::size_t N>
DialogTemplate test_dialog(uint16_t id, const ControlTemplate (&controls)[N]) {
    return DialogTemplate{id,     WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
                          10,     10,
                          160,    100,
                          "Test", "Helv",
                          10,     controls};
}
