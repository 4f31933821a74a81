// SPDX-License-Identifier: GPL-3.0-or-later
// Root reads any file whatever its mode. A check of what the program does with a file it
// cannot read runs in a child process that has given up that right, so that a file of mode 000
// is really unreadable there, as it is for any user.
#pragma once

#include <functional>
#include <string>

// Runs check in a forked child without the right to read or search past a file's mode (as
// root; any other user has none to give up). Its report comes back: "" when check found
// everything as it should be, else what check said, or why the child could not run it.
std::string without_read_rights(const std::function<std::string()>& check);
