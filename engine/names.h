// SPDX-License-Identifier: GPL-3.0-or-later
// Rules on the bare file names of image files and of the pieces of a split image. All tests are
// case-sensitive: piece letters are recognised in lower case only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Index of the last '.'; 0 when there is none (a '.' at index 0 counts as none).
int last_dot_position(std::string_view name);
// The name cut at its last dot position; the whole name when it has none.
std::string base_name(std::string_view name);
// Index of the piece digit ('1' to '9' right after the last '.'), or -1: a piece of a split
// SFPro image.
int piece_digit_index(std::string_view name);
// Index of the piece letter ('a' to 'd' just before the last '.', or last of a name without
// one), or -1: a piece of a split MGD image.
int piece_letter_index(std::string_view name);
// The name with its piece character at piece_index raised by one character code. A name too
// short to hold that character comes back unchanged.
std::string next_piece_name(std::string_view name, int piece_index);
// The name with the character at piece_index set to first ('1' or 'a'): the first piece.
std::string first_piece_name(std::string_view name, int piece_index, char first);

// A selected bare name taken apart once, for every naming rule that a run applies to it.
struct SelectedName {
    std::string text;
    int last_dot;     // last_dot_position: 0 when there is none
    int digit;        // piece_digit_index: -1 when there is none
    int letter;       // piece_letter_index: -1 when there is none
    std::string base; // base_name: cut at the last dot position
};
SelectedName parse_selected_name(std::string_view name);

// The pieces of a split image found from its first piece on.
struct PieceCount {
    uint16_t count;         // k: pieces found
    int32_t total;          // T: the sum of their lengths
    std::string unreadable; // the piece that ended the count by existing unreadable, or ""
};
// A length, 0 for a name that names nothing, negative for a file that exists but cannot be
// opened or measured.
using FileLengthFn = int32_t (*)(const char* name);
// Counts the pieces whose piece character sits at piece_index, from first_name on: a piece
// exists while length_of gives a length other than 0. A negative length ends the count too,
// and names that piece as unreadable. The character is never raised past 0xFF.
PieceCount count_pieces(std::string_view first_name, int piece_index, FileLengthFn length_of);

// Where a conversion reads an image from: for a name with a piece character at piece_index the
// first piece (its character set to first) and the pieces counted from it, so a split image is
// read whole whichever piece was selected; otherwise the named file alone.
struct ImageSources {
    std::string first_name;
    PieceCount pieces;
};
ImageSources image_sources(std::string_view selected, int piece_index, char first,
                           FileLengthFn length_of);
