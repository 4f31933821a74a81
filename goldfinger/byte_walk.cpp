// The byte walk: a code's ROM address counts ROM data only, so it runs on through the pieces
// of a split image, skipping the copier header in front of each SFPro piece.
#include "goldfinger/byte_walk.h"

#include "engine/names.h"

namespace {

constexpr int FIRST_PAIR = 6; // the data pairs start at positions 6, 8 and 10
constexpr int CHECK_PAIR = 12;

// Index of the character that the walk raises to reach the next piece, or -1 when the name
// has none: for SFPro the one after the last dot, for MGD the one before it (the last
// character of a name without a dot).
int raised_index(std::string_view name, ImageLayout layout) {
    const int dot = last_dot_position(name); // 0: no dot
    const int size = static_cast<int>(name.size());
    if (layout == ImageLayout::SFPro) {
        return dot > 0 && dot + 1 < size ? dot + 1 : -1;
    }
    if (dot > 0) {
        return dot - 1;
    }
    return size > 0 ? size - 1 : -1;
}

// Raises the character at index by one code. A character that is already 0xFF cannot be
// raised without becoming a terminator, so that name has no next piece.
bool raise_piece_character(std::string& name, int index) {
    auto& c = reinterpret_cast<unsigned char&>(name[static_cast<std::size_t>(index)]);
    if (c == 0xFF) {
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
                                              ImageLayout layout, const LengthLookup& length_of) {
    std::vector<CodeByteTarget> targets;
    if (layout == ImageLayout::Neither) {
        return targets;
    }
    const int32_t header = layout == ImageLayout::SFPro ? COPIER_HEADER_SIZE : 0;
    const int raised = raised_index(first_name, layout); // from the first name only

    std::string name(first_name);
    uint32_t base = 0; // bytes of the pieces passed so far
    // One past the file offset of the current byte, counted over all pieces walked.
    uint32_t target = static_cast<uint32_t>(hex_field_value(code, 1, 5, 16)) + 1 + header;
    int pair = FIRST_PAIR;
    auto size = static_cast<uint32_t>(length_of(name.c_str()));

    while (size != 0 && pair != CHECK_PAIR) {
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
            break;
        }
        size = static_cast<uint32_t>(length_of(name.c_str()));
        target += header;
    }
    return targets;
}
