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

// Length of the named file, 0 when it cannot be opened.
using LengthLookup = std::function<int32_t(const char* name)>;

// The targets of the code's data bytes that fall within the image whose first (or only) file
// is first_name, in order. Bytes past the last piece give none. An undecided layout gives none.
std::vector<CodeByteTarget> code_byte_targets(std::string_view code, std::string_view first_name,
                                              ImageLayout layout, const LengthLookup& length_of);
