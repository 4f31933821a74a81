// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data bytes of one Gold Finger code land in an image's files, also when the image
// is split into pieces.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image_layout.h"
#include "goldfinger/gold_code.h"

// One data byte of a code: the piece it lands in and the position from that file's start.
struct CodeByteTarget {
    std::string piece;
    int32_t position;
    bool unchanged; // the byte's second character is 'x' or 'X': nothing is written
    uint8_t value;
};

// Length of the named file: 0 when no file has the name, negative when one exists but cannot
// be opened or measured.
using LengthLookup = std::function<int32_t(const char* name)>;

// How a walk ended short of the code's last byte.
struct WalkEnd {
    bool beyond_image = false; // a byte to be written lies past the image's end
    std::string unreadable;    // a piece that exists but could not be measured, or ""
};

// The targets of the code's data bytes that fall within the image whose first (or only) file
// is first_name, in order. The walk goes on only into later pieces of a split image (GAME.1 to
// GAME.2, SFxxxxA to SFxxxxB), never into another file. Bytes past the last piece give none,
// and end says so. An undecided layout gives none.
std::vector<CodeByteTarget> code_byte_targets(std::string_view code, std::string_view first_name,
                                              ImageLayout layout, const LengthLookup& length_of,
                                              WalkEnd* end = nullptr);
