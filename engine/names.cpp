// SPDX-License-Identifier: GPL-3.0-or-later
// The rules on bare image file names: the last dot, the piece digit or letter, the next piece
// and the pieces of a split image counted from the first.
#include "engine/names.h"

int last_dot_position(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return 0;
    }
    return static_cast<int>(dot);
}

std::string base_name(std::string_view name) {
    const int dot = last_dot_position(name);
    return std::string(dot == 0 ? name : name.substr(0, static_cast<std::size_t>(dot)));
}

int piece_digit_index(std::string_view name) {
    const int dot = last_dot_position(name);
    if (dot == 0) {
        return -1;
    }
    const std::size_t digit = static_cast<std::size_t>(dot) + 1;
    if (digit < name.size() && name[digit] >= '1' && name[digit] <= '9') {
        return static_cast<int>(digit);
    }
    return -1;
}

int piece_letter_index(std::string_view name) {
    const int dot = last_dot_position(name);
    const std::size_t end = dot == 0 ? name.size() : static_cast<std::size_t>(dot);
    if (end == 0) {
        return -1;
    }
    const char letter = name[end - 1];
    return letter >= 'a' && letter <= 'd' ? static_cast<int>(end - 1) : -1;
}

SelectedName parse_selected_name(std::string_view name) {
    return {std::string(name), last_dot_position(name), piece_digit_index(name),
            piece_letter_index(name), base_name(name)};
}

std::string next_piece_name(std::string_view name, int piece_index) {
    std::string next(name);
    if (piece_index >= 0 && static_cast<std::size_t>(piece_index) < next.size()) {
        const auto code = static_cast<unsigned char>(next[static_cast<std::size_t>(piece_index)]);
        next[static_cast<std::size_t>(piece_index)] = static_cast<char>(code + 1u);
    }
    return next;
}

std::string first_piece_name(std::string_view name, int piece_index, char first) {
    std::string piece(name);
    if (piece_index >= 0 && static_cast<std::size_t>(piece_index) < piece.size()) {
        piece[static_cast<std::size_t>(piece_index)] = first;
    }
    return piece;
}

PieceCount count_pieces(std::string_view first_name, int piece_index, FileLengthFn length_of) {
    PieceCount found{0, 0, ""};
    if (piece_index < 0 || static_cast<std::size_t>(piece_index) >= first_name.size()) {
        return found;
    }
    std::string name(first_name);
    const auto at = static_cast<std::size_t>(piece_index);
    for (;;) {
        const int32_t length = length_of(name.c_str());
        if (length < 0) {
            found.unreadable = name;
            break;
        }
        if (length == 0) {
            break;
        }
        ++found.count;
        found.total = static_cast<int32_t>(static_cast<uint32_t>(found.total) +
                                           static_cast<uint32_t>(length));
        if (static_cast<unsigned char>(name[at]) == 0xFF) {
            break;
        }
        name = next_piece_name(name, piece_index);
    }
    return found;
}

ImageSources image_sources(std::string_view selected, int piece_index, char first,
                           FileLengthFn length_of) {
    const std::string name(selected);
    if (piece_index < 0) {
        const int32_t length = length_of(name.c_str());
        return {name, PieceCount{1, length < 0 ? 0 : length, length < 0 ? name : ""}};
    }
    std::string first_name = first_piece_name(name, piece_index, first);
    const PieceCount pieces = count_pieces(first_name, piece_index, length_of);
    return {first_name, pieces};
}
