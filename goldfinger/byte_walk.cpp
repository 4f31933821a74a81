// SPDX-License-Identifier: GPL-3.0-or-later
// The byte walk: a code's ROM address counts ROM data only, so it runs on through the pieces
// of a split image, skipping the copier header in front of each SFPro piece.
#include "goldfinger/byte_walk.h"

#include "engine/names.h"

namespace {

constexpr int FIRST_PAIR = 6; // the data pairs start at positions 6, 8 and 10
constexpr int CHECK_PAIR = 12;

// Index of the piece character of a split image's first piece, or -1 when first_name is not
// one: for SFPro the piece digit '1' right after the last dot (GAME.1), for MGD the piece
// letter 'a' or 'A' right before it, or at the end of a name without a dot (SFxxxxA.078).
// Only these names have later pieces; a one-file image (GAME.SMC, GAME.078) has none, so the
// walk never reaches a file beside it that merely has a similar name.
int first_piece_index(std::string_view name, ImageLayout layout) {
    const int dot = last_dot_position(name); // 0: no dot
    const int size = static_cast<int>(name.size());
    int index = -1;
    if (layout == ImageLayout::SFPro) {
        index = dot > 0 && dot + 1 < size ? dot + 1 : -1;
        return index >= 0 && name[static_cast<std::size_t>(index)] == '1' ? index : -1;
    }
    index = dot > 0 ? dot - 1 : size - 1;
    if (index < 0) {
        return -1;
    }
    const char c = name[static_cast<std::size_t>(index)];
    return c == 'a' || c == 'A' ? index : -1;
}

// Raises the piece character to the next piece: digits up to '9', letters up to 'z' or 'Z'.
// False when the image can have no further piece.
bool raise_piece_character(std::string& name, int index) {
    char& c = name[static_cast<std::size_t>(index)];
    if (c == '9' || c == 'z' || c == 'Z') {
        return false;
    }
    ++c;
    return true;
}

bool unchanged_mark(std::string_view code, int pair) {
    const std::size_t second = static_cast<std::size_t>(pair); // position pair + 1, from 0
    return second < code.size() && (code[second] == 'x' || code[second] == 'X');
}

} // namespace

std::vector<CodeByteTarget> code_byte_targets(std::string_view code, std::string_view first_name,
                                              ImageLayout layout, const LengthLookup& length_of,
                                              WalkEnd* end) {
    std::vector<CodeByteTarget> targets;
    WalkEnd ignored;
    WalkEnd& ended = end != nullptr ? *end : ignored;
    ended = WalkEnd{};
    if (layout == ImageLayout::Neither) {
        return targets;
    }
    const int32_t header = layout == ImageLayout::SFPro ? COPIER_HEADER_SIZE : 0;
    const int raised = first_piece_index(first_name, layout); // from the first name only

    std::string name(first_name);
    uint32_t base = 0; // bytes of the pieces passed so far
    // One past the file offset of the current byte, counted over all pieces walked.
    uint32_t target = static_cast<uint32_t>(hex_field_value(code, 1, 5, 16)) + 1 + header;
    int pair = FIRST_PAIR;
    int32_t length = length_of(name.c_str());

    while (length > 0 && pair != CHECK_PAIR) {
        const auto size = static_cast<uint32_t>(length);
        if (base + size >= target) {
            const bool unchanged = unchanged_mark(code, pair);
            const auto value = static_cast<uint8_t>(hex_field_value(code, pair, pair + 1, 16));
            targets.push_back({name, static_cast<int32_t>(target - base - 1), unchanged,
                               unchanged ? uint8_t{0} : value});
            pair += 2;
            target += 1;
            continue;
        }
        base += size;
        if (raised < 0 || !raise_piece_character(name, raised)) {
            length = 0;
            break;
        }
        length = length_of(name.c_str());
        target += header;
    }
    if (length < 0) {
        ended.unreadable = name;
    }
    // The bytes left have no place in the image: they are never written into another file.
    for (; pair != CHECK_PAIR; pair += 2) {
        ended.beyond_image = ended.beyond_image || !unchanged_mark(code, pair);
    }
    return targets;
}
