// SPDX-License-Identifier: GPL-3.0-or-later
// A file that an operation reads.
#pragma once

#include <cstdint>
#include <string>

// A source's name and its length as measured when the run began.
struct SourceFile {
    std::string name;
    int32_t length;
};
