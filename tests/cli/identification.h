// SPDX-License-Identifier: GPL-3.0-or-later
// What the ROM identification says of a file, as kestrova-cli info prints it for a FILE given
// by its name inside its directory.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

// The identification lines of dir/name, its files named as a FILE given in dir names them
// (the name and its pieces' names, without the directory); "" (a test failure) when the file
// cannot be identified.
std::string identification_text(const TempDir& dir, const std::string& name);
